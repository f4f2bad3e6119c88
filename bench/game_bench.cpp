// The game itself, headless: logic per frame during play, a restart, the bot's pace,
// and the frames that save the player data.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "figures.h"
#include "game/game_manager.h"
#include "headless_game.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/save_worker.h"
#include "platform/ui/button.h"
#include "progress/data.h"
#include "progress/save_file.h"
#include "scenes/scenes.h"
#include "shared/tags.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// The whole game with the bot playing, saves in a scratch directory.
struct Game : bench::HeadlessGame {
  explicit Game(int level, const std::filesystem::path& root = std::filesystem::temp_directory_path())
      : HeadlessGame(level, true, "torre-bench-game", root) {
    engine->scenes().AddLoadedListener([this](const platform::SceneInfo&) { ++loads; });
  }
  int loads = 0;  // scene loads so far

  // How many saves of the player data were asked for: a frame that asked is a frame that
  // saves, though the save worker writes it while later frames run.
  [[nodiscard]] static std::uint64_t SavesAsked() {
    return platform::SaveWorker::Shared().writesAsked(torre::SaveFilePath(torre::Data::kFileName));
  }
};

// Whether the game scene's run is on: the ball in play, the run not over.
bool LiveRun() {
  platform::GameObject* holder = platform::GameObject::Find(torre::names::kGameManager);
  const auto* gm = holder ? holder->GetComponent<torre::GameManager>() : nullptr;
  return gm && !gm->gameEnded;
}

struct BotPace {
  double speedup = 0;          // simulated seconds per wall second
  std::vector<double> saving;  // the frames that wrote the save file, sorted
};

// The bot playing from level 1, its data folder under `root`.
BotPace PlayBot(bool quick, const std::filesystem::path& root) {
  Game play(1, root);
  const int attempts = quick ? 8 : 30;
  BotPace pace;
  double wall = 0;
  std::uint64_t asked = play.SavesAsked();
  while (play.report->attempts() < attempts) {
    const int loads = play.loads;
    const auto start = Clock::now();
    play.Frame();
    const double took = Micros(Clock::now() - start);
    wall += took;
    if (const std::uint64_t now = play.SavesAsked(); now != asked) {
      asked = now;
      if (play.loads == loads) pace.saving.push_back(took);
    }
  }
  pace.speedup = play.simulated / (wall / 1e6);
  std::sort(pace.saving.begin(), pace.saving.end());
  return pace;
}

const bench::Scenario game("game", [](bool quick) {
  platform::Debug::SetLogEnabled(false);
  {
    // Level 68 and later have 150 rings. The slowest frame is the slowest of play: a
    // frame that loads a scene (the bot's restart) or writes the save file is the
    // restart's or the save's figure.
    Game play(68);
    std::vector<double> frames;
    double slowest = 0;
    const int count = quick ? 1500 : 6000;
    frames.reserve(static_cast<std::size_t>(count));
    std::uint64_t asked = play.SavesAsked();
    for (int i = 0; i < count; ++i) {
      const int loads = play.loads;
      const auto start = Clock::now();
      play.Frame();
      frames.push_back(Micros(Clock::now() - start));
      const std::uint64_t now = play.SavesAsked();
      if (play.loads == loads && now == asked) slowest = std::max(slowest, frames.back());
      asked = now;
    }
    std::sort(frames.begin(), frames.end());
    bench::ReportFigure("frame_logic_us", frames[frames.size() / 2], "us");
    bench::ReportFigure("frame_logic_p99_us", frames[frames.size() * 99 / 100], "us");
    bench::ReportFigure("frame_logic_max_us", slowest, "us");
  }
  {
    // The same level counting only the frames of a live run (the ball in play; not the
    // lost screen, an ad or a scene load): above, most frames after the bot's first
    // death are menus, and the slow frames of play are a small share of them.
    Game play(68);
    std::vector<double> frames;
    const std::size_t count = quick ? 1500 : 6000;
    for (std::size_t frame = 0; frames.size() < count && frame < count * 40; ++frame) {
      const int loads = play.loads;
      const bool live = LiveRun();
      const auto start = Clock::now();
      play.Frame();
      const double took = Micros(Clock::now() - start);
      if (live && play.loads == loads && LiveRun()) frames.push_back(took);
    }
    std::sort(frames.begin(), frames.end());
    bench::ReportFigure("play_frame_logic_us", frames[frames.size() / 2], "us");
    bench::ReportFigure("play_frame_logic_p99_us", frames[frames.size() * 99 / 100], "us");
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
    // A scene's first opening of the store and of the achievements screen (they build
    // their items and rows then): the press and the frame that shows the screen.
    bench::HeadlessGame game(1, false, "torre-bench-screens");
    std::vector<double> store, achievements;
    const auto opening = [&game](const platform::Ref<platform::Button>& button) {
      const auto start = Clock::now();
      if (button) button->Press();
      game.Frame();
      return Micros(Clock::now() - start);
    };
    for (int i = 0; i < (quick ? 5 : 20); ++i) {
      game.engine->scenes().LoadNow(torre::kGameScene);
      game.loop->RunSeconds(0.5);
      platform::GameObject* holder = platform::GameObject::Find(torre::names::kGameManager);
      auto* gm = holder ? holder->GetComponent<torre::GameManager>() : nullptr;
      if (!gm) break;
      store.push_back(opening(gm->botonEstrellasUI));
      opening(gm->botonEstrellasVolverUI);
      achievements.push_back(opening(gm->botonAchievementsUI));
      opening(gm->botonAchievementsVolverUI);
    }
    if (!store.empty()) {
      std::sort(store.begin(), store.end());
      std::sort(achievements.begin(), achievements.end());
      bench::ReportFigure("store_first_open_us", store[store.size() / 2], "us");
      bench::ReportFigure("achievements_first_open_us", achievements[achievements.size() / 2], "us");
    }
  }
  {
    // The bot's pace with its saves on the disk; on the way, every frame that wrote the
    // save file (with its flushes to the disk), apart from those that also loaded a scene.
    const BotPace disk = PlayBot(quick, std::filesystem::temp_directory_path());
    bench::ReportFigure("bot_speedup", disk.speedup, "x");
    if (!disk.saving.empty()) {
      bench::ReportFigure("frame_with_save_us", disk.saving[disk.saving.size() / 2], "us");
      bench::ReportFigure("frame_with_save_max_us", disk.saving.back(), "us");
    }
    // As the balance report plays: its throwaway folders are in memory where the system
    // has a memory-backed folder.
    bench::ReportFigure("bot_speedup_throwaway_folder", PlayBot(quick, platform::ThrowawayFolderRoot()).speedup, "x");
  }
});

}  // namespace
