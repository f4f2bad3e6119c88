#include "app/windowed_game.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <future>
#include <utility>

#include "app/ad_panel_view.h"
#include "app/replay_session.h"
#include "app/replay_session_controls.h"
#include "app/save_notice.h"
#include "autoplay/autoplay_bot.h"
#include "platform/adsdk/ad_types.h"
#include "platform/audio/openal_audio_output.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/worker_thread.h"
#include "platform/device/device.h"
#include "scenes/scenes.h"

namespace torre {

// A capture (--screenshot) steps the clock 1/60 s a frame whatever the machine
// does, so that frame N always shows the same moment (the headless run's frame N);
// an offscreen context has no display to pace it and would race through the intro.
class WindowedGame::CaptureClock final : public platform::EngineSystem {
 public:
  explicit CaptureClock(std::shared_ptr<platform::ScriptedClock> clock) : clock_(std::move(clock)) {}
  void Render() override { clock_->Advance(1.0 / 60.0); }

 private:
  std::shared_ptr<platform::ScriptedClock> clock_;
};

namespace {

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

// The fonts, opened beside the window.
struct OpenedFonts {
  std::unique_ptr<platform::FontSet> fonts;
  std::string error;
};

// Neither the sound device nor the fonts need the window: they open on threads of
// their own while the window and its GL context (the slowest part of the start) do.
// A page has one thread: there each opens when it is first needed.
constexpr std::launch kBesideTheWindow = platform::kHasThreads ? std::launch::async : std::launch::deferred;

}  // namespace

std::unique_ptr<WindowedGame> WindowedGame::Open(const LaunchOptions& options, ReplaySession* session, const Host& host,
                                                 std::string& error) {
  std::future<std::unique_ptr<platform::AudioOutput>> sound =
      std::async(kBesideTheWindow, platform::OpenDefaultAudioOutput);
  std::future<OpenedFonts> fonts =
      std::async(kBesideTheWindow, [language = platform::Device::systemLanguage(), sources = host.fonts] {
        OpenedFonts opened;
        opened.fonts = platform::FontSet::Open(language, opened.error, sources);
        return opened;
      });
  std::unique_ptr<WindowedGame> game(new WindowedGame());
  game->options_ = &options;
  game->session_ = session;
  platform::WindowOptions windowOptions;
  windowOptions.width = host.windowWidth;
  windowOptions.height = host.windowHeight;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.samples = 4;  // smooth ring edges
  // The window first: the renderer and the loop need its GL context.
  game->window_ = platform::DesktopWindow::Create(windowOptions, error);
  if (!game->window_) return nullptr;
  StartUpStages::Mark("window");
  platform::Debug::Log("torre: " + game->window_->contextDescription());

  if (!options.screenshot.empty() || session) {
    game->captureClock_ =
        std::make_shared<platform::ScriptedClock>(session ? session->startTime() : platform::SystemClock().Now());
    platform::Clock::Install(game->captureClock_);
  }
  game->engine_ = std::make_unique<platform::Engine>();
  platform::Engine& engine = *game->engine_;
  if (game->captureClock_ && !session) {
    game->captureStep_ = std::make_unique<CaptureClock>(game->captureClock_);
    engine.AddSystem(game->captureStep_.get());
  }
  // Full-screen ads stay up until the player closes them (or closed by themselves in a
  // replayed headless run).
  game->services_ = std::make_unique<PlatformServices>(
      engine,
      platform::AdNetworkSettings{*platform::ParseAdFill(options.ads), options.seed.value_or(0),
                                  session ? session->autoCloseFullScreenAds(false) : false},
      sound.get());
  StartUpStages::Mark("audio");
  OpenedFonts opened = fonts.get();
  error = opened.error;
  game->renderer_ = platform::GlRenderer::Create(game->window_->shaderVersionLine(), std::move(opened.fonts), error);
  if (!game->renderer_) return nullptr;
  StartUpStages::Mark("renderer");
  game->services_->render.SetBackend(game->renderer_.get());
  game->loop_ = std::make_unique<platform::DesktopLoop>(engine, *game->window_);
  platform::DesktopLoop& loop = *game->loop_;
  loop.SetRenderer(game->renderer_.get());
  // The log console's window; the game runs without it where ImGui cannot draw.
  std::string guiError;
  game->gui_ = platform::ImGuiLayer::Create(*game->window_, guiError);
  if (game->gui_) {
    loop.SetGuiLayer(game->gui_.get());
  } else {
    platform::Debug::LogWarning("torre: " + guiError);
  }
  StartUpStages::Mark("console");

  auto& scenes = engine.scenes();
  RegisterScenes(scenes);
  if (StartUpStages::enabled()) {
    StartUpStages& stages = game->stages_;
    engine.AddSystem(&stages);
    loop.SetPresentObserver([&stages] { stages.Presented(); });
    scenes.AddLoadedListener([&stages](const platform::SceneInfo& scene) { stages.SceneLoaded(scene); });
  }
  if (options.autoplay) {
    // Each attempt's line goes out as it ends, as in a headless run.
    game->attempts_.emplace([](const AttemptRecord& record) {
      std::printf("%s\n", record.ToJson().c_str());
      std::fflush(stdout);
    });
    engine.AddSystem(&*game->attempts_);
  }
  // An attempt is one load of the game scene; the run ends when the next one is due.
  scenes.AddLoadedListener([game = game.get()](const platform::SceneInfo& scene) {
    if (scene.name != kGameScene) return;
    ++game->gameLoads_;
    if (game->controls_) game->controls_->AttemptBegan(game->gameLoads_);
    const LaunchOptions& launch = *game->options_;
    if (launch.attempts > 0 && game->gameLoads_ > launch.attempts) game->engine_->RequestQuit();
    if (launch.autoplay) AutoplayBot::Join(launch.bot);
  });
  SaveNotice::Install(true);
  if (session) {
    replay::RunTape& tape = session->Start(engine);
    loop.SetFrameTimer(TapedFrameTimer(tape, *game->captureClock_, game->services_->ads, !options.screenshot.empty()));
    loop.SetApplicationEventSink([&tape](platform::ApplicationEvent event, bool on) { tape.WindowEvent(event, on); });
    loop.SetScreenFromWindow(!session->replaying());
  }
  if (session && session->replaying()) {
    game->controls_ = std::make_unique<ReplaySessionControls>(
        session->frames(), [session] { return session->framesPlayed(); }, options.replayFromAttempt);
    ReplaySessionControls& controls = *game->controls_;
    loop.SetPassPlanner([&controls] { return controls.Plan(); });
    loop.SetEventObserver([&controls](const SDL_Event& event) { controls.HandleEvent(event); });
    loop.SetStatusLine([&controls] { return controls.StatusLine(); });
  }
  scenes.LoadNow(0);
  AdPanelView::Create();
  StartUpStages::Mark("intro_scene");
  return game;
}

int WindowedGame::Close(const platform::DesktopLoop::RunResult& result) {
  if (std::exchange(closed_, true)) return result.error.empty() ? 0 : 1;
  if (attempts_ && (options_->attempts == 0 || attempts_->attempts() < options_->attempts)) attempts_->Finish();
  loop_->Finish();
  if (session_) {
    loop_->SetFrameTimer(nullptr);
    loop_->SetApplicationEventSink(nullptr);
    session_->Stop();
  }
  int status = 0;
  if (!result.error.empty()) {
    std::fprintf(stderr, "torre: %s\n", result.error.c_str());
    status = 1;
  }
  if (controls_ && controls_->skipping()) {
    std::fprintf(stderr, "torre: the replay ended before attempt %d began\n", controls_->fromAttempt());
    status = 1;
  }
  return status;
}

// Whatever Open got to, even when it stopped half way (no GL, no fonts).
WindowedGame::~WindowedGame() {
  if (loop_) {
    loop_->SetRenderer(nullptr);
    loop_->SetGuiLayer(nullptr);
    loop_->SetPresentObserver(nullptr);
    loop_->SetPassPlanner(nullptr);
    loop_->SetEventObserver(nullptr);
    loop_->SetStatusLine(nullptr);
  }
  if (services_) services_->render.SetBackend(nullptr);
  if (engine_) {
    // The systems the engine was given are members that go before it.
    for (platform::EngineSystem* system : {static_cast<platform::EngineSystem*>(&stages_),
                                           attempts_ ? static_cast<platform::EngineSystem*>(&*attempts_) : nullptr,
                                           static_cast<platform::EngineSystem*>(captureStep_.get())}) {
      if (system) engine_->RemoveSystem(system);
    }
  }
}

}  // namespace torre
