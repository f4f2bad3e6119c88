#pragma once
// The game's frames in a window, on real time.
//
// Each frame: SDL's events (window events become the application's pause, focus and
// quit events; mouse, touch and keys become touches through DesktopInput), the
// screen's size, the frame's input, engine.Frame() on the current clock (the
// renderer draws in its render phase), the OnGUI pass of a GUI layer over it, the
// swap, then a sleep when the display does not pace frames itself (Time::vSync() off
// or unavailable) to hold Time::targetFrameRate(), or the display's rate when the game
// sets none.
//
// While the window is minimised or hidden the game is paused and no frames run.
// When the game asks for a lower resolution (Screen::SetResolution) it draws at that
// size into an offscreen picture stretched over the window; Screen and the touches
// then speak in the game's pixels. The window keeps its mode: a phone's "full screen"
// request changes nothing on a desktop.
//
// A pass planner (a replay's speed, pause and skipping ahead) may make a pass run a
// frame that is neither drawn nor shown, or show the last picture again without a frame.
#include <SDL_events.h>

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/desktop/clear_renderer.h"
#include "platform/desktop/desktop_input.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/desktop/imgui_layer.h"
#include "platform/desktop/render_target.h"
#include "platform/device/screen.h"

namespace platform {

class DesktopLoop {
 public:
  // The engine and the window must outlive the loop. Reports the screen's size and
  // refresh rate at once, so the first scene already sees them.
  DesktopLoop(Engine& engine, DesktopWindow& window);
  ~DesktopLoop();
  DesktopLoop(const DesktopLoop&) = delete;
  DesktopLoop& operator=(const DesktopLoop&) = delete;

  // Draws every frame from now on (not owned); null goes back to the plain clear.
  void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
  // Takes over each frame's timing: called at the start of every frame, after the
  // window's events and before the frame's input is built, it may move the clock, feed
  // input and set Screen (a recording or a replay does); the engine's frame then takes
  // the seconds it returns. Null: the frame takes the real time since the last one.
  void SetFrameTimer(std::function<float()> timer) { frameTimer_ = std::move(timer); }
  // False: something else (a replay) sets Screen's size and refresh rate, in the frame
  // timer, and the game draws at that size, scaled onto the window whatever its size.
  void SetScreenFromWindow(bool fromWindow) { screenFromWindow_ = fromWindow; }
  // The window's pause and focus changes go to `sink` instead of to the engine (a
  // recording keeps them; a replay drops them and sends the recorded ones). Null: the engine.
  void SetApplicationEventSink(std::function<void(ApplicationEvent, bool)> sink) { appEvents_ = std::move(sink); }
  // Sees every SDL event before the loop handles it.
  void SetEventObserver(std::function<void(const SDL_Event&)> observer) { observer_ = std::move(observer); }
  // Runs the engine's OnGUI pass inside `layer` every frame, drawn over the game's frame
  // at the window's own resolution (not owned; null: none). A press over one of its
  // windows is its own and does not reach the game.
  void SetGuiLayer(ImGuiLayer* layer) { gui_ = layer; }
  // Called after every swap: the moment a frame reached the window.
  void SetPresentObserver(std::function<void()> observer) { presented_ = std::move(observer); }

  // What one pass of the loop does, after the window's events.
  enum class Pass {
    Frame,      // one frame, drawn and shown (and paced)
    Undrawn,    // one frame, neither drawn nor shown: as fast as the game's logic runs
    ShowAgain,  // no frame: the last picture shown again with the GUI pass (and paced);
                // only an offscreen picture is kept (a replay's), else the window is left as it is
  };
  // Asked once a pass, while the game is not paused; null: every pass is a Frame. A
  // run's last frame (RunOptions::frames) is drawn whatever it answers.
  void SetPassPlanner(std::function<Pass()> planner) { planner_ = std::move(planner); }
  // A line shown over the game in the window's top left corner while it is not empty
  // (a replay's speed), drawn in the GUI pass; after the window's title without a GUI layer.
  void SetStatusLine(std::function<std::string()> line) { statusLine_ = std::move(line); }

  struct RunOptions {
    int frames = 0;              // stop after this many frames; 0: until the game or the player quits
    std::string screenshotPath;  // save the last frame as a PNG
  };
  struct RunResult {
    int frames = 0;     // frames run
    std::string error;  // empty, or why the screenshot was not saved
  };
  // Runs until the game quits (Application::Quit), the player closes the window, or
  // `frames` have run. The quit handlers (OnApplicationQuit) run once before it returns.
  RunResult Run(const RunOptions& options);
  RunResult Run();

  // One pass: the events, then what the pass planner says (one frame by default) unless
  // the game is paused. False once the window was closed or the game asked to quit. It
  // never sends the quit itself.
  bool RunFrame();
  // Runs the quit handlers (OnApplicationQuit), once: after the last RunFrame (Run
  // calls it itself).
  void Finish();

  // The game's resolution in pixels: what the renderer draws and Screen reports.
  [[nodiscard]] glm::ivec2 renderSize() const { return target_.size(); }
  [[nodiscard]] bool paused() const { return paused_; }
  [[nodiscard]] bool displayPacesFrames() const {
    return DesktopWindow::pacedByHost() || (vsyncWorks_ && Time::vSync());
  }

 private:
  // Draws in the engine's render phase, so the frame shows the objects destroyed at
  // its end and not yet the scene a load at its end builds.
  class RenderPhase final : public EngineSystem {
   public:
    explicit RenderPhase(DesktopLoop& loop) : loop_(loop) {}
    void Render() override { loop_.Draw(); }

   private:
    DesktopLoop& loop_;
  };
  struct Capture {
    std::string path;
    bool saved = false;
    std::string error;
  };
  enum class Step { Ran, Idle, Quit };

  Step Advance(Capture* capture, bool lastFrame);
  void RunEngineFrame();
  // The picture onto the window, the GUI pass over it, the capture, the swap and the wait.
  void Show(Capture* capture, bool lastFrame);
  void ShowStatusLine();
  // Holds the target frame rate where the display does not pace the swaps.
  void Pace();
  void Dispatch(const SDL_Event& event);
  void HandleAppEvent(const SDL_Event& event);
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  void SendApplication(ApplicationEvent event, bool on);
  void UpdateScreen();
  void ApplyVSync();
  void Draw();

  Engine& engine_;
  DesktopWindow& window_;
  RenderPhase renderPhase_{*this};
  DesktopInput input_;
  RenderTarget target_;
  FramePacer pacer_;
  ClearRenderer clear_;
  FrameRenderer* renderer_ = nullptr;
  ImGuiLayer* gui_ = nullptr;
  std::function<void(const SDL_Event&)> observer_;
  std::function<float()> frameTimer_;
  std::function<void(ApplicationEvent, bool)> appEvents_;
  bool screenFromWindow_ = true;
  std::function<void()> presented_;
  std::function<Pass()> planner_;
  std::function<std::string()> statusLine_;
  std::string titleNote_;        // the status line last put after the window's title
  bool drawing_ = true;          // whether this pass's frame is drawn
  glm::vec2 renderScale_{1.0f};  // the game's resolution over the window's
  int seenResolutionRequests_ = 0;
  int refreshRate_ = 60;
  std::optional<bool> vsyncAsked_;  // what the driver was last told
  bool vsyncWorks_ = false;
  double lastFrameRealtime_ = -1;
  bool paused_ = false;
  bool focused_ = true;
  bool quit_ = false;
  bool quitSent_ = false;
};

}  // namespace platform
