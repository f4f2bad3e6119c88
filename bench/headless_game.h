#pragma once
// The whole game headless, as the program runs it: intro and game scenes on a scripted
// clock, every platform service, saves in a scratch directory (removed after).
#include <filesystem>
#include <memory>

#include "app/platform_services.h"
#include "autoplay/attempt_report.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/headless/headless_loop.h"

namespace bench {

// A launch's process state: the scratch data folder `scratch`-PID under `root` emptied and
// in use, the player's data, achievements and settings unloaded, the random source
// seeded. Returns the folder. One folder per process: benchmarks of other checkouts may
// run at once.
std::filesystem::path FreshGameState(const char* scratch,
                                     const std::filesystem::path& root = std::filesystem::temp_directory_path());

struct HeadlessGame {
  std::filesystem::path dir;
  std::shared_ptr<platform::ScriptedClock> clock = std::make_shared<platform::ScriptedClock>();
  std::shared_ptr<platform::Clock> previous;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<torre::PlatformServices> services;
  std::unique_ptr<platform::HeadlessLoop> loop;
  std::unique_ptr<torre::AttemptReport> report;
  double simulated = 0;

  // Boots into the game scene at `level`, with the bot playing when `bot`; the scratch
  // folder is on the disk unless `root` says otherwise.
  HeadlessGame(int level, bool bot, const char* scratch = "torre-bench-game",
               const std::filesystem::path& root = std::filesystem::temp_directory_path());
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void Frame();
};

}  // namespace bench
