#include "app/desktop_runner.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/ad_panel_view.h"
#include "app/platform_services.h"
#include "app/replay_session.h"
#include "app/save_notice.h"
#include "app/start_up_stages.h"
#include "autoplay/autoplay_bot.h"
#include "platform/adsdk/ad_types.h"
#include "platform/audio/openal_audio_output.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/desktop/desktop_loop.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/imgui_layer.h"
#include "platform/device/device.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/text/font_set.h"
#include "scenes/scenes.h"

namespace torre {
namespace {

// A capture (--screenshot) steps the clock 1/60 s a frame whatever the machine
// does, so that frame N always shows the same moment (the headless run's frame N);
// an offscreen context has no display to pace it and would race through the intro.
class CaptureClock final : public platform::EngineSystem {
 public:
  explicit CaptureClock(std::shared_ptr<platform::ScriptedClock> clock) : clock_(std::move(clock)) {}
  void Render() override { clock_->Advance(1.0 / 60.0); }

 private:
  std::shared_ptr<platform::ScriptedClock> clock_;
};

// A recorded or replayed run's frames: the game's clock moves only by the time each
// frame is given (the real time since the last one, the recorded time in a replay, or
// 1/60 s for a capture), so a replay sees every clock reading the recording saw.
std::function<float()> TapedFrameTimer(replay::RunTape& tape, platform::ScriptedClock& clock, platform::AdNetwork& ads,
                                       bool capture) {
  return [&tape, &clock, &ads, capture, real = platform::SystemClock(), lastReal = -1.0]() mutable {
    ads.Flush();  // the ad events of the last frame are in before this one
    const double now = real.RealtimeSeconds();
    float live = 1.0f / 60;
    if (!capture && lastReal >= 0)
      live = std::clamp(static_cast<float>(now - lastReal), 0.0f, platform::Time::maximumDeltaTime);
    lastReal = now;
    const float seconds = tape.BeginFrame(live);
    clock.Advance(seconds);
    return seconds;
  };
}

// The fonts, opened on a thread of their own while the window opens.
struct OpenedFonts {
  std::unique_ptr<platform::FontSet> fonts;
  std::string error;
};

}  // namespace

int RunDesktop(const LaunchOptions& options, ReplaySession* session) {
  // Neither the sound device nor the fonts need the window: they open on threads of
  // their own while the window and its GL context (the slowest part of the start) do.
  std::future<std::unique_ptr<platform::AudioOutput>> sound =
      std::async(std::launch::async, platform::OpenDefaultAudioOutput);
  std::future<OpenedFonts> fonts = std::async(std::launch::async, [language = platform::Device::systemLanguage()] {
    OpenedFonts opened;
    opened.fonts = platform::FontSet::Open(language, opened.error);
    return opened;
  });
  std::string error;
  platform::WindowOptions windowOptions;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.samples = 4;  // smooth ring edges
  // The window first: the renderer and the loop need its GL context.
  auto window = platform::DesktopWindow::Create(windowOptions, error);
  if (!window) {
    std::fprintf(stderr, "torre: %s\n", error.c_str());
    return 1;
  }
  StartUpStages::Mark("window");
  platform::Debug::Log("torre: " + window->contextDescription());

  std::shared_ptr<platform::ScriptedClock> captureClock;
  if (!options.screenshot.empty() || session) {
    captureClock =
        std::make_shared<platform::ScriptedClock>(session ? session->startTime() : platform::SystemClock().Now());
    platform::Clock::Install(captureClock);
  }
  platform::Engine engine;
  std::optional<CaptureClock> captureStep;
  if (captureClock && !session) engine.AddSystem(&captureStep.emplace(captureClock));
  // Full-screen ads stay up until the player closes them (or closed by themselves in a
  // replayed headless run).
  PlatformServices services(engine,
                            {*platform::ParseAdFill(options.ads), options.seed.value_or(0),
                             session ? session->autoCloseFullScreenAds(false) : false},
                            sound.get());
  StartUpStages::Mark("audio");
  OpenedFonts opened = fonts.get();
  error = opened.error;
  auto renderer = platform::GlRenderer::Create(window->shaderVersionLine(), std::move(opened.fonts), error);
  if (!renderer) {
    std::fprintf(stderr, "torre: %s\n", error.c_str());
    return 1;
  }
  StartUpStages::Mark("renderer");
  services.render.SetBackend(renderer.get());
  platform::DesktopLoop loop(engine, *window);
  loop.SetRenderer(renderer.get());
  // The log console's window; the game runs without it where ImGui cannot draw.
  auto gui = platform::ImGuiLayer::Create(*window, error);
  if (gui) {
    loop.SetGuiLayer(gui.get());
  } else {
    platform::Debug::LogWarning("torre: " + error);
  }
  StartUpStages::Mark("console");

  auto& scenes = engine.scenes();
  RegisterScenes(scenes);
  StartUpStages stages;
  if (StartUpStages::enabled()) {
    engine.AddSystem(&stages);
    loop.SetPresentObserver([&stages] { stages.Presented(); });
    scenes.AddLoadedListener([&stages](const platform::SceneInfo& scene) { stages.SceneLoaded(scene); });
  }
  // An attempt is one load of the game scene; the run ends when the next one is due.
  int gameLoads = 0;
  scenes.AddLoadedListener([&](const platform::SceneInfo& scene) {
    if (scene.name != kGameScene) return;
    ++gameLoads;
    if (options.attempts > 0 && gameLoads > options.attempts) engine.RequestQuit();
  });
  scenes.AddLoadedListener([&](const platform::SceneInfo& scene) {
    if (scene.name == kGameScene && options.autoplay) {
      AutoplayBot::Join(options.bot);
    }
  });
  SaveNotice::Install(true);
  if (session) {
    replay::RunTape& tape = session->Start(engine);
    loop.SetFrameTimer(TapedFrameTimer(tape, *captureClock, services.ads, !options.screenshot.empty()));
    loop.SetApplicationEventSink([&tape](platform::ApplicationEvent event, bool on) { tape.WindowEvent(event, on); });
    loop.SetScreenFromWindow(!session->replaying());
  }
  scenes.LoadNow(0);
  AdPanelView::Create();
  StartUpStages::Mark("intro_scene");

  const platform::DesktopLoop::RunResult result = loop.Run({options.frames, options.screenshot});
  if (session) {
    loop.SetFrameTimer(nullptr);
    loop.SetApplicationEventSink(nullptr);
    session->Stop();
  }
  loop.SetRenderer(nullptr);
  loop.SetGuiLayer(nullptr);
  loop.SetPresentObserver(nullptr);
  if (StartUpStages::enabled()) engine.RemoveSystem(&stages);
  services.render.SetBackend(nullptr);
  if (captureStep) engine.RemoveSystem(&*captureStep);
  if (!result.error.empty()) {
    std::fprintf(stderr, "torre: %s\n", result.error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace torre
