// What recording a run and replaying it cost per frame: a seeded bot run recorded, then
// replayed from that recording (the bot's own touches dropped), timing just the tape's
// work in each frame (its start of frame, its render-phase hash) rather than whole
// frames, whose noise on a shared machine is larger than the cost. Best of three.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/platform_services.h"
#include "autoplay/autoplay_bot.h"
#include "figures.h"
#include "headless_game.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/headless/headless_loop.h"
#include "platform/storage/player_prefs.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "scenes/scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

// Brackets the systems registered between two of these in the render phase.
struct RenderMark final : platform::EngineSystem {
  RenderMark(Clock::time_point& start, double* spentMicros) : start_(start), spent_(spentMicros) {}
  void Render() override {
    if (!spent_) {
      start_ = Clock::now();
    } else {
      *spent_ += std::chrono::duration<double, std::micro>(Clock::now() - start_).count();
    }
  }
  Clock::time_point& start_;
  double* spent_;
};

// The tape's microseconds per frame over `frames` frames from the program's start, as
// the headless runner plays them (the tape in place before the first scene, the ad
// events of each frame in before the next): the recording is made on the way
// (`record`) or played.
double TapeMicrosPerFrame(bool record, int frames, torre::replay::Replay& recording) {
  const std::filesystem::path dir = bench::FreshGameState("torre-bench-replay");
  auto clock = std::make_shared<platform::ScriptedClock>();
  const auto previous = platform::Clock::Install(clock);
  double spent = 0;
  {
    platform::Engine engine;
    torre::PlatformServices services(engine, platform::AdNetworkSettings{});
    platform::HeadlessLoop loop(engine, clock);
    Clock::time_point start;
    RenderMark before(start, nullptr);
    RenderMark after(start, &spent);
    engine.AddSystem(&before);
    std::optional<torre::replay::ReplayRecorder> recorder;
    std::optional<torre::replay::ReplayPlayer> player;
    torre::replay::RunTape& tape = record ? static_cast<torre::replay::RunTape&>(recorder.emplace(engine, recording))
                                          : player.emplace(engine, recording);
    engine.AddSystem(&after);
    torre::RegisterScenes(engine.scenes());
    engine.scenes().AddLoadedListener([](const platform::SceneInfo& scene) {
      if (scene.name == torre::kGameScene) {
        platform::GameObject::Create(torre::AutoplayBot::kObjectName)->AddComponent<torre::AutoplayBot>();
      }
    });
    engine.scenes().LoadNow(0);
    for (int i = 0; i < frames; ++i) {
      const auto frameStart = Clock::now();
      const float seconds = tape.BeginFrame(loop.frameSeconds());
      spent += std::chrono::duration<double, std::micro>(Clock::now() - frameStart).count();
      loop.RunFrame(seconds);
      services.ads.Flush();
    }
    if (recorder) recording = recorder->Take();
    if (player && player->divergedAt()) std::fprintf(stderr, "replay bench: %s\n", player->DivergenceMessage().c_str());
    engine.RemoveSystem(&after);
    engine.RemoveSystem(&before);
  }
  platform::Clock::Install(previous);
  platform::PlayerPrefs::Close();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return spent / frames;
}

const bench::Scenario replay("replay", [](bool quick) {
  platform::Debug::SetLogEnabled(false);
  const int frames = quick ? 2000 : 12000;
  torre::replay::Replay recording;
  double bestRecord = std::numeric_limits<double>::infinity();
  double bestReplay = std::numeric_limits<double>::infinity();
  for (int round = 0; round < 3; ++round) {
    bestRecord = std::min(bestRecord, TapeMicrosPerFrame(true, frames, recording));
    bestReplay = std::min(bestReplay, TapeMicrosPerFrame(false, frames, recording));
  }
  bench::ReportFigure("record_overhead_us", bestRecord, "us");
  bench::ReportFigure("replay_overhead_us", bestReplay, "us");
});

}  // namespace
