// The game itself, headless: logic per frame during play, a restart, the bot's pace.
#include <algorithm>
#include <chrono>
#include <vector>

#include "figures.h"
#include "headless_game.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "scenes/scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The whole game with the bot playing, saves in a scratch directory.
struct Game : bench::HeadlessGame {
  explicit Game(int level) : HeadlessGame(level, true) {}
};

const bench::Scenario game("game", [](bool quick) {
  platform::Debug::SetLogEnabled(false);
  {
    // Level 68 and later have 150 rings.
    Game play(68);
    std::vector<double> frames;
    const int count = quick ? 1500 : 6000;
    frames.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const auto start = Clock::now();
      play.Frame();
      frames.push_back(Micros(Clock::now() - start));
    }
    std::sort(frames.begin(), frames.end());
    bench::ReportFigure("frame_logic_us", frames[frames.size() / 2], "us");
    bench::ReportFigure("frame_logic_p99_us", frames[frames.size() * 99 / 100], "us");
  }
  // A restart on an easy-set level and on one of the hard set (the larger pools).
  for (const auto& [level, figure] : {std::pair{1, "restart_us"}, std::pair{68, "restart_hard_level_us"}}) {
    Game play(level);
    std::vector<double> restarts;
    for (int i = 0; i < (quick ? 10 : 40); ++i) {
      const auto start = Clock::now();
      play.engine->scenes().LoadNow(torre::kGameScene);
      restarts.push_back(Micros(Clock::now() - start));
      play.Frame();
    }
    std::sort(restarts.begin(), restarts.end());
    bench::ReportFigure(figure, restarts[restarts.size() / 2], "us");
  }
  {
    Game play(1);
    const int attempts = quick ? 8 : 30;
    const auto start = Clock::now();
    while (play.report->attempts() < attempts) play.Frame();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    bench::ReportFigure("bot_speedup", play.simulated / wall, "x");
  }
});

}  // namespace
