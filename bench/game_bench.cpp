// The game itself, headless: logic per frame during play, a restart, the bot's pace.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/platform_services.h"
#include "autoplay/attempt_report.h"
#include "autoplay/autoplay_bot.h"
#include "figures.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/headless/headless_loop.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/player_prefs.h"
#include "progress/data.h"
#include "scenes/scenes.h"
#include "themes/settings.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The whole game with the bot playing, saves in a scratch directory.
struct Game {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "torre-bench-game";
  std::shared_ptr<platform::ScriptedClock> clock = std::make_shared<platform::ScriptedClock>();
  std::shared_ptr<platform::Clock> previous;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<torre::PlatformServices> services;
  std::unique_ptr<platform::HeadlessLoop> loop;
  std::unique_ptr<torre::AttemptReport> report;
  double simulated = 0;

  explicit Game(int level) {
    std::filesystem::remove_all(dir);
    platform::DataDirectory::Set(dir);
    platform::PlayerPrefs::Close();
    torre::Data::ResetProcessState();
    torre::Settings::ResetProcessState();
    platform::Random::InitState(1);
    previous = platform::Clock::Install(clock);
    engine = std::make_unique<platform::Engine>();
    services = std::make_unique<torre::PlatformServices>(*engine, platform::AdNetworkSettings{});
    loop = std::make_unique<platform::HeadlessLoop>(*engine, clock);
    report = std::make_unique<torre::AttemptReport>([](const torre::AttemptRecord&) {});
    engine->AddSystem(report.get());
    auto& scenes = engine->scenes();
    torre::RegisterScenes(scenes);
    scenes.AddLoadedListener([](const platform::SceneInfo& scene) {
      if (scene.name == torre::kGameScene) platform::GameObject::Create("Bot")->AddComponent<torre::AutoplayBot>();
    });
    scenes.LoadNow(0);
    torre::Data::level = level;
    loop->RunSeconds(3.1);
  }
  ~Game() {
    engine->RemoveSystem(report.get());
    services.reset();
    engine.reset();
    platform::Clock::Install(previous);
    platform::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }
  void Frame() {
    loop->RunFrame();
    simulated += loop->frameSeconds();
  }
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
