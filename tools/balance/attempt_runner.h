#pragma once
// Plays one attempt at a time with the game itself (`torre --headless --autoplay`), each
// from the start of a chosen level, on a data folder of its own.
#include <cstdint>
#include <filesystem>
#include <string>

#include "autoplay/bot_skill.h"
#include "level_stats.h"
#include "platform/storage/scratch_folder.h"

namespace torre::balance {

class AttemptRunner {
 public:
  // Makes a temporary data folder; errors of the game go to `errorLog`.
  AttemptRunner(std::filesystem::path torre, BotSkill skill, std::filesystem::path errorLog);
  AttemptRunner(const AttemptRunner&) = delete;
  AttemptRunner& operator=(const AttemptRunner&) = delete;

  // One attempt at `level` with the game's and the bot's draws seeded by `seed`.
  // Throws std::runtime_error when the game fails or reports something else.
  [[nodiscard]] AttemptResult Play(int level, std::uint64_t seed);

 private:
  // Puts the player at the start of `level` with no stars.
  void SeedFolder(int level);

  std::filesystem::path torre_;
  BotSkill skill_;
  std::filesystem::path errorLog_;
  platform::ScratchFolder scratch_;  // the data folder, gone with the runner or with the tool
  std::filesystem::path folder_;     // scratch_'s path
};

}  // namespace torre::balance
