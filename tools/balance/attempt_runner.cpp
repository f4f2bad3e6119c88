/*
 * Runs the game as a child process on a private temporary folder and turns the last line of its
 * output into an attempt's result. Each attempt empties that folder, copies the fresh install into
 * it, edits the save, starts the game, then checks how the process ended before it parses
 * anything. The folder is shared by all attempts of one runner, so they must not overlap, and the
 * fresh install must be complete before the first. Setup outside an attempt throws, while a failed
 * attempt comes back as text.
 */
#include "attempt_runner.h"

#include <stdlib.h>

#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "platform/storage/data_directory.h"
#include "process.h"
#include "save_edit.h"

namespace torre::balance {
namespace {

// Fixed at three decimals: 0.25 becomes "0.250", and 0.0004 is lost as "0.000".
std::string Decimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
  return text;
}

// Trailing newlines are skipped first, so "a\nb\n\n" gives "b"; output that is empty or only
// newlines gives an empty string.
std::string LastLine(const std::string& output) {
  const std::size_t end = output.find_last_not_of('\n');
  if (end == std::string::npos) return {};
  const std::size_t start = output.rfind('\n', end);
  return output.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1) + 1);
}

}  // namespace

std::vector<std::string> BotArguments(const PlaySettings& play, const std::filesystem::path& dataDir,
                                      std::uint64_t seed, const std::vector<std::string>& extra) {
  std::vector<std::string> args{"--headless",      "--autoplay",
                                "--seed",          std::to_string(seed),
                                "--data-dir",      dataDir.string(),
                                "--ads",           play.ads,
                                "--bot-reaction",  Decimal(play.skill.reactionSeconds),
                                "--bot-aim-error", Decimal(play.skill.aimErrorDegrees)};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

std::string GameProblem(const ProcessResult& run, const PlaySettings& play) {
  if (!run.started) return "cannot run " + play.torre.string();
  // Tested before the exit status, so a run that hit the limit is reported as a timeout whatever
  // its status. The cast drops fractions: 2.5 shows as 2.
  if (run.timedOut) return "the game took longer than " + std::to_string(static_cast<long>(play.timeoutSeconds)) + " s";
  if (run.exitStatus != 0) {
    return "the game stopped with status " + std::to_string(run.exitStatus) + " (see " + play.errorLog.string() + ")";
  }
  return {};
}

void MakeFreshInstall(const PlaySettings& play, const std::filesystem::path& folder) {
  const ProcessResult first =
      RunProgram(play.torre.string(), {"--headless", "--frames", "1", "--data-dir", folder.string()},
                 {play.errorLog, {}, play.timeoutSeconds});
  if (const std::string problem = GameProblem(first, play); !problem.empty()) {
    throw std::runtime_error(problem + " (writing a new player's saves)");
  }
  // A zero exit status does not prove a save was written, and every later reset edits this file's
  // copy.
  if (!std::filesystem::exists(folder / "game_data.dat")) {
    throw std::runtime_error(play.torre.string() + " wrote no save in " + folder.string());
  }
}

AttemptRunner::AttemptRunner(PlaySettings play, std::filesystem::path freshInstall)
    : play_(std::move(play)), freshInstall_(std::move(freshInstall)) {
  std::string pattern = (platform::ThrowawayFolderRoot() / "torre-balance-XXXXXX").string();
  // mkdtemp replaces the X's in place, so folder_ takes the pattern only after it succeeds.
  if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "a temporary data folder");
  folder_ = pattern;
}

AttemptRunner::~AttemptRunner() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

void AttemptRunner::ResetFolder(int level) {
  // Whatever the last attempt left (saves, the key-value store and its journal) goes.
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) std::filesystem::remove_all(entry.path());
  // Needs the emptied folder: without an overwrite option, copy throws on a file that already
  // exists.
  std::filesystem::copy(freshInstall_, folder_, std::filesystem::copy_options::recursive);
  tools::SetGameDataMembers(folder_ / "game_data.dat", {"level=" + std::to_string(level), "estrellas=0"});
}

Played AttemptRunner::Play(int level, std::uint64_t seed) {
  try {
    ResetFolder(level);
  } catch (const std::exception& e) {
    return {std::nullopt, std::string("could not prepare the data folder: ") + e.what()};
  }
  const ProcessResult run = RunProgram(play_.torre.string(), BotArguments(play_, folder_, seed, {"--attempts", "1"}),
                                       {play_.errorLog, {}, play_.timeoutSeconds});
  if (std::string problem = GameProblem(run, play_); !problem.empty()) return {std::nullopt, std::move(problem)};
  try {
    AttemptResult result = ParseAttemptLine(LastLine(run.output));
    // A mismatch counts as a failure, so a result is not credited to the wrong level.
    if (result.level != level) {
      return {std::nullopt,
              "asked for level " + std::to_string(level) + ", the game played level " + std::to_string(result.level)};
    }
    return {std::move(result), {}};
  } catch (const std::exception& e) {
    return {std::nullopt, e.what()};
  }
}

}  // namespace torre::balance
