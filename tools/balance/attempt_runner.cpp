#include "attempt_runner.h"

#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "platform/storage/data_directory.h"
#include "platform/storage/scratch_folder.h"
#include "process.h"
#include "save_edit.h"

namespace torre::balance {
namespace {

std::string Decimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
  return text;
}

std::string LastLine(const std::string& output) {
  const std::size_t end = output.find_last_not_of('\n');
  if (end == std::string::npos) return {};
  const std::size_t start = output.rfind('\n', end);
  return output.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1) + 1);
}

}  // namespace

AttemptRunner::AttemptRunner(std::filesystem::path torre, BotSkill skill, std::filesystem::path errorLog)
    : torre_(std::move(torre)),
      skill_(skill),
      errorLog_(std::move(errorLog)),
      scratch_(platform::ThrowawayFolderRoot(), "torre-balance"),
      folder_(scratch_.path()) {}

void AttemptRunner::SeedFolder(int level) {
  const std::filesystem::path save = folder_ / "game_data.dat";
  if (!std::filesystem::exists(save)) {
    // The game writes a new player's save on its first frame.
    const ProcessResult first =
        RunProgram(torre_.string(), {"--headless", "--frames", "1", "--data-dir", folder_.string()}, {errorLog_, {}});
    if (!first.started) throw std::runtime_error("cannot run " + torre_.string());
    if (first.exitStatus != 0 || !std::filesystem::exists(save)) {
      throw std::runtime_error(torre_.string() + " wrote no save in " + folder_.string() + " (status " +
                               std::to_string(first.exitStatus) + ")");
    }
  }
  tools::SetGameDataMembers(save, {"level=" + std::to_string(level), "estrellas=0"});
}

AttemptResult AttemptRunner::Play(int level, std::uint64_t seed) {
  SeedFolder(level);
  const ProcessResult run = RunProgram(
      torre_.string(),
      {"--headless", "--autoplay", "--attempts", "1", "--seed", std::to_string(seed), "--data-dir", folder_.string(),
       "--bot-reaction", Decimal(skill_.reactionSeconds), "--bot-aim-error", Decimal(skill_.aimErrorDegrees)},
      {errorLog_, {}});
  if (!run.started) throw std::runtime_error("cannot run " + torre_.string());
  if (run.exitStatus != 0) {
    throw std::runtime_error("torre stopped with status " + std::to_string(run.exitStatus) + " at level " +
                             std::to_string(level) + ", seed " + std::to_string(seed) + " (see " + errorLog_.string() +
                             ")");
  }
  AttemptResult result = ParseAttemptLine(LastLine(run.output), 0);
  if (result.level != level) {
    throw std::runtime_error("asked for level " + std::to_string(level) + ", the game played level " +
                             std::to_string(result.level));
  }
  return result;
}

}  // namespace torre::balance
