#include "app/headless_runner.h"

#include <atomic>
#include <csignal>
#include <memory>

#include "app/platform_services.h"
#include "platform/adsdk/ad_types.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/headless/headless_loop.h"
#include "scenes/scenes.h"

namespace torre {
namespace {

std::atomic<bool> quitSignal{false};

void OnQuitSignal(int) { quitSignal = true; }

}  // namespace

int RunHeadless(const LaunchOptions& options) {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);

  auto clock = std::make_shared<platform::ScriptedClock>(platform::SystemClock().Now());
  platform::Clock::Install(clock);
  platform::Engine engine;
  PlatformServices services(engine, {*platform::ParseAdFill(options.ads), options.seed.value_or(0), true});
  platform::HeadlessLoop loop(engine, clock);
  auto& scenes = engine.scenes();
  RegisterScenes(scenes);

  // An attempt is one load of the game scene; the run ends when the next one is due.
  int gameLoads = 0;
  bool attemptsDone = false;
  scenes.AddLoadedListener([&](const platform::SceneInfo& scene) {
    if (scene.name != kGameScene) return;
    ++gameLoads;
    if (options.attempts > 0 && gameLoads > options.attempts) attemptsDone = true;
  });

  scenes.LoadNow(0);
  for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
    if (quitSignal || attemptsDone || engine.quitRequested()) break;
    loop.RunFrame();
  }
  engine.SendApplicationQuit();
  return 0;
}

}  // namespace torre
