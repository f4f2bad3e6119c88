#pragma once
// The game in a window: the window and its GL context, the engine with its services,
// the renderer, the frame loop and the run's listeners (attempts, the bot, the start-up
// stages, a recording or a replay), made in the order each needs the others and
// released in the reverse. The desktop runs its loop to the end in one call; a browser
// page runs one frame of it per animation frame.
#include <memory>
#include <optional>
#include <string>

#include "app/launch_options.h"
#include "app/platform_services.h"
#include "app/start_up_stages.h"
#include "autoplay/attempt_report.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/desktop/desktop_loop.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/imgui_layer.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/text/font_set.h"

namespace torre {

class ReplaySession;
class ReplaySessionControls;

class WindowedGame {
 public:
  // What a desktop and a page open differently.
  struct Host {
    platform::FontSources fonts;
    int windowWidth = 540;  // in window coordinates
    int windowHeight = 960;
  };
  // Opens the window, the sound and the fonts and loads the first scene. Null with a
  // one-line `error` when there is no display or no usable GL.
  [[nodiscard]] static std::unique_ptr<WindowedGame> Open(const LaunchOptions& options, ReplaySession* session,
                                                          const Host& host, std::string& error);
  ~WindowedGame();
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;

  [[nodiscard]] platform::DesktopLoop& loop() { return *loop_; }
  [[nodiscard]] platform::DesktopWindow& window() { return *window_; }
  // A replay's pause, step, speed and skipping ahead; null unless replaying.
  [[nodiscard]] ReplaySessionControls* replayControls() { return controls_.get(); }
  // Ends the run after the loop stopped: the quit handlers, the end of a recording, the
  // attempt in progress reported. Returns the process exit status (1 with one line on
  // stderr when the screenshot could not be saved, or when the replay ended before the
  // attempt --replay-from-attempt asked for).
  int Close(const platform::DesktopLoop::RunResult& result);

 private:
  class CaptureClock;
  WindowedGame() = default;

  const LaunchOptions* options_ = nullptr;
  ReplaySession* session_ = nullptr;
  std::unique_ptr<platform::DesktopWindow> window_;
  std::shared_ptr<platform::ScriptedClock> captureClock_;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<CaptureClock> captureStep_;
  std::unique_ptr<PlatformServices> services_;
  std::unique_ptr<platform::GlRenderer> renderer_;
  std::unique_ptr<platform::DesktopLoop> loop_;
  std::unique_ptr<platform::ImGuiLayer> gui_;
  std::unique_ptr<ReplaySessionControls> controls_;
  StartUpStages stages_;
  std::optional<AttemptReport> attempts_;
  int gameLoads_ = 0;
  bool closed_ = false;
};

}  // namespace torre
