#include "app/headless_runner.h"

#include <cstdio>
#include <memory>

#include "app/ad_panel_view.h"
#include "app/platform_services.h"
#include "app/process_signals.h"
#include "app/replay_session.h"
#include "app/save_notice.h"
#include "autoplay/attempt_report.h"
#include "autoplay/autoplay_bot.h"
#include "platform/adsdk/ad_types.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/headless/headless_loop.h"
#include "scenes/scenes.h"

namespace torre {

int RunHeadless(const LaunchOptions& options, ReplaySession* session) {
  CatchQuitSignals();

  auto clock =
      std::make_shared<platform::ScriptedClock>(session ? session->startTime() : platform::SystemClock().Now());
  platform::Clock::Install(clock);
  platform::Engine engine;
  PlatformServices services(engine, {*platform::ParseAdFill(options.ads), options.seed.value_or(0),
                                     session ? session->autoCloseFullScreenAds(true) : true});
  platform::HeadlessLoop loop(engine, clock);
  // Each attempt's line goes out as it ends, so a long run can be followed live.
  AttemptReport report([&](const AttemptRecord& record) {
    if (!options.autoplay) return;
    std::printf("%s\n", record.ToJson().c_str());
    std::fflush(stdout);
  });
  engine.AddSystem(&report);
  auto& scenes = engine.scenes();
  RegisterScenes(scenes);
  scenes.AddLoadedListener([&](const platform::SceneInfo& scene) {
    if (scene.name == kGameScene && options.autoplay) {
      AutoplayBot::Join(options.bot);
    }
  });

  SaveNotice::Install(false);
  replay::RunTape* tape = session ? &session->Start(engine) : nullptr;
  scenes.LoadNow(0);
  // As in a window: a full-screen ad's page takes the touches that land on it and its
  // close button closes it, so a run plays the same with a window and without one.
  AdPanelView::Create();
  for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
    if (QuitSignalled() || engine.quitRequested() || (tape && tape->finished())) break;
    if (options.attempts > 0 && report.attempts() >= options.attempts) break;
    loop.RunFrame(tape ? tape->BeginFrame(loop.frameSeconds()) : loop.frameSeconds());
    // The ad events this frame decided are in before the next one: one seed, one run.
    services.ads.Flush();
  }
  if (options.attempts == 0 || report.attempts() < options.attempts) report.Finish();
  engine.SendApplicationQuit();
  engine.RemoveSystem(&report);
  if (session) session->Stop();
  return 0;
}

}  // namespace torre
