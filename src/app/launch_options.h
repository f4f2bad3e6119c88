#pragma once
// The command line, parsed and checked.
#include <cstdint>
#include <optional>
#include <string>

#include "autoplay/bot_skill.h"

namespace torre {

struct LaunchOptions {
  std::string dataDir;          // empty: the platform's data directory
  std::optional<int> language;  // --lang
  std::string ads = "fill";     // fill, nofill, slow, flaky
  bool headless = false;
  bool autoplay = false;
  bool fullscreen = false;
  int attempts = 0;  // 0: no limit
  std::optional<std::uint64_t> seed;
  int frames = 0;             // 0: no limit
  std::string screenshot;     // with frames
  bool debug = false;         // keep the log on for the console; show the frame-rate label
  std::string record;         // --record FILE: the run goes into FILE
  std::string replay;         // --replay FILE: the run comes from FILE
  int replayFromAttempt = 0;  // --replay-from-attempt N: the window skips ahead to attempt N
  BotSkill bot;               // --bot-reaction, --bot-aim-error; its seed is --seed
};

// Parses argv. Returns the options, or nullopt with `exitCode` set (0 after --help
// or --version, non-zero after an error, which is already reported on stderr).
std::optional<LaunchOptions> ParseLaunchOptions(int argc, char** argv, int& exitCode);

}  // namespace torre
