#pragma once
// Plays one attempt at a time with the game itself (`torre --headless --autoplay`), each
// from the start of a chosen level, on a data folder of its own that is reset before
// every attempt to a fresh installation's: one seed gives one attempt, whatever ran before.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/bot_skill.h"
#include "level_stats.h"
#include "process.h"

namespace torre::balance {

// How every game of a report is played.
struct PlaySettings {
  std::filesystem::path torre;
  BotSkill skill;
  std::string ads = "fill";     // the simulated ad fill (nofill: no second chance)
  double timeoutSeconds = 300;  // wall seconds one game may take
  std::filesystem::path errorLog;
};

// Lets the game write a new player's data folder into `folder` (its first frame writes
// the saves). Throws std::runtime_error when the game cannot run or writes none.
void MakeFreshInstall(const PlaySettings& play, const std::filesystem::path& folder);

// An attempt, or why the game did not play it.
struct Played {
  std::optional<AttemptResult> result;
  std::string failure;
};

class AttemptRunner {
 public:
  // Makes a temporary data folder; `freshInstall` is copied into it before each attempt.
  AttemptRunner(PlaySettings play, std::filesystem::path freshInstall);
  ~AttemptRunner();
  AttemptRunner(const AttemptRunner&) = delete;
  AttemptRunner& operator=(const AttemptRunner&) = delete;

  // One attempt at `level` with the game's and the bot's draws seeded by `seed`.
  [[nodiscard]] Played Play(int level, std::uint64_t seed);

 private:
  // All four stores as a fresh installation's, the player at the start of `level`, no stars.
  void ResetFolder(int level);

  PlaySettings play_;
  std::filesystem::path freshInstall_;
  std::filesystem::path folder_;
};

// The game's command line for a bot run of `play` on `dataDir`, then `extra`.
[[nodiscard]] std::vector<std::string> BotArguments(const PlaySettings& play, const std::filesystem::path& dataDir,
                                                    std::uint64_t seed, const std::vector<std::string>& extra);

// Why a finished game gave no usable output, or empty when it did.
[[nodiscard]] std::string GameProblem(const ProcessResult& run, const PlaySettings& play);

}  // namespace torre::balance
