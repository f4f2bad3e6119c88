/*
 * Drives the engine from the desktop window. Advance is one step: it handles events, settles the
 * sizes, asks the planner whether to run and draw, runs an engine frame and shows it. Drawing goes
 * into target_, which Show presents before adding the GUI, taking any screenshot and swapping. Run
 * repeats steps until a quit or a frame count and then finishes; RunFrame gives a single step to a
 * caller with its own loop.
 */
#include "platform/desktop/desktop_loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/core/clock.h"
#include "platform/desktop/screenshot.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"

namespace platform {
namespace {

// While paused, the loop sleeps in SDL's event wait, waking at least this often.
constexpr int pausedWaitMilliseconds = 100;

}  // namespace

DesktopLoop::DesktopLoop(Engine& engine, DesktopWindow& window)
    : engine_(engine), window_(window), target_(window.shaderVersionLine()) {
  // A request made before the window existed was for no window in particular.
  seenResolutionRequests_ = Screen::resolutionRequests();
  // The engine is handed the address of a member, so the destructor has to take it back.
  engine_.AddSystem(&renderPhase_);
  UpdateScreen();
}

DesktopLoop::~DesktopLoop() {
  engine_.RemoveSystem(&renderPhase_);
}

DesktopLoop::RunResult DesktopLoop::Run(const RunOptions& options) {
  RunResult result;
  Capture capture;
  capture.path = options.screenshotPath;
  Capture* wanted = options.screenshotPath.empty() ? nullptr : &capture;
  while (!quit_ && (options.frames <= 0 || result.frames < options.frames)) {
    // With frames at 3, this is true once two have run. Idle steps are not counted, so time spent
    // paused does not use up the frames asked for.
    const bool last = options.frames > 0 && result.frames + 1 == options.frames;
    if (Advance(wanted, last) == Step::Ran) ++result.frames;
  }
  // Fills in an error only when no capture was attempted; a failed write keeps its own message.
  if (wanted && !capture.saved && capture.error.empty()) {
    capture.error = "no screenshot: the window closed after " + std::to_string(result.frames) + " frames";
  }
  result.error = capture.error;
  Finish();
  return result;
}

void DesktopLoop::Finish() {
  // The flag is set as it is read, so the quit event is sent once however often this is called.
  if (std::exchange(quitSent_, true)) return;
  engine_.SendApplicationQuit();
}

DesktopLoop::RunResult DesktopLoop::Run() {
  return Run(RunOptions{});
}

bool DesktopLoop::RunFrame() {
  return Advance(nullptr, false) != Step::Quit;
}

DesktopLoop::Step DesktopLoop::Advance(Capture* capture, bool lastFrame) {
  // The sizes first, so this frame's touches are measured in this frame's pixels.
  SDL_PumpEvents();
  UpdateScreen();
  SDL_Event event;
  while (SDL_PollEvent(&event)) Dispatch(event);
  if (quit_) return Step::Quit;
  if (paused_) {
    // A page must never block: the browser stops its frames while it is hidden anyway.
    if (!DesktopWindow::pacedByHost() && SDL_WaitEventTimeout(&event, pausedWaitMilliseconds)) Dispatch(event);
    return Step::Idle;
  }

  ApplyVSync();
  Pass pass = planner_ ? planner_() : Pass::Frame;
  // The screenshot is taken in Show, which an undrawn frame skips, so the last frame is forced to
  // draw.
  if (lastFrame && pass == Pass::Undrawn) pass = Pass::Frame;
  if (pass == Pass::ShowAgain) {
    // The window's own framebuffer holds nothing defined after a swap: leave it be.
    if (target_.offscreen()) {
      // Presents the previous picture without running the engine; no capture is passed, since this
      // step does not count as a frame.
      Show(nullptr, false);
    } else {
      Pace();
    }
    return Step::Idle;
  }
  // Draw checks this flag, so the engine can run a whole frame without rendering it.
  drawing_ = pass == Pass::Frame;
  RunEngineFrame();
  drawing_ = true;
  if (pass == Pass::Frame) {
    Show(capture, lastFrame);
  } else if (engine_.quitRequested()) {
    // Show is where a quit request is normally picked up; an undrawn frame has to check for
    // itself.
    quit_ = true;
  }
  return Step::Ran;
}

void DesktopLoop::RunEngineFrame() {
  const std::optional<float> timed = frameTimer_ ? std::optional(frameTimer_()) : std::nullopt;
  if (!screenFromWindow_) UpdateScreen();  // the size the timer just set
  const double now = Clock::Current().RealtimeSeconds();
  // The first frame has no predecessor and counts as zero seconds.
  const double sinceLast = lastFrameRealtime_ < 0 ? 0.0 : now - lastFrameRealtime_;
  lastFrameRealtime_ = now;
  // Without a timer the keyboard's finger moves by real time, capped: after a two-second stall it
  // travels for a third of a second, not two.
  input_.BeginFrame(timed.value_or(std::min(static_cast<float>(sinceLast), Time::maximumDeltaTime)));
  InputFeed::BeginFrame(now);
  if (timed) {
    engine_.Frame(*timed);
  } else {
    engine_.Frame();
  }
}

void DesktopLoop::Show(Capture* capture, bool lastFrame) {
  // Presented first so that the GUI and status line land on top of the game's picture.
  target_.Present();
  if (gui_) {
    gui_->Begin();
    engine_.SendGUI();
    ShowStatusLine();
    gui_->End();
  } else {
    ShowStatusLine();
  }
  // Read before the swap, after which the framebuffer's contents are undefined. A quit request
  // also triggers it, as no later frame may come.
  if (capture && !capture->saved && (lastFrame || engine_.quitRequested())) {
    capture->error = WritePng(ReadFramebuffer(target_.drawable()), capture->path);
    capture->saved = capture->error.empty();
  }
  window_.Swap();
  if (presented_) presented_();
  if (engine_.quitRequested()) quit_ = true;
  Pace();
}

void DesktopLoop::Pace() {
  // Zero or a negative target falls back to the display's refresh rate; a target of 50 gives a
  // period of 20 ms.
  const int rate = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : refreshRate_;
  const auto period =
      std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / rate));
  pacer_.Wait(displayPacesFrames() ? FramePacer::Clock::duration::zero() : period);
}

void DesktopLoop::ShowStatusLine() {
  const std::string line = statusLine_ ? statusLine_() : std::string();
  if (gui_) {
    if (!line.empty()) gui_->ShowStatusLine(line);
    return;
  }
  // The title is touched only when the text changes, not on every frame.
  if (line == titleNote_) return;
  titleNote_ = line;
  window_.SetTitleNote(line);
}

// The observer sees every event, and application events are handled even when the GUI claims them;
// only the game's input is withheld.
void DesktopLoop::Dispatch(const SDL_Event& event) {
  if (observer_) observer_(event);
  const bool guiOnly = gui_ && gui_->ProcessEvent(event);
  HandleAppEvent(event);
  if (!guiOnly) input_.HandleEvent(event);
}

void DesktopLoop::HandleAppEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: quit_ = true; return;
    // Phones: the game goes to the background and comes back.
    case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); return;
    case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); return;
    case SDL_WINDOWEVENT: break;
    default: return;
  }
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: quit_ = true; return;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: SetPaused(true); return;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: SetPaused(false); return;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetFocused(false); return;
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(true); return;
    default: return;
  }
}

void DesktopLoop::SetPaused(bool paused) {
  // Several events can mean the same thing, such as minimized followed by hidden; only a real
  // change is passed on.
  if (paused == paused_) return;
  paused_ = paused;
  // The matching releases may never arrive while in the background, so fingers and keys are let go
  // now.
  if (paused) input_.ReleaseAll();
  SendApplication(ApplicationEvent::Pause, paused);
}

void DesktopLoop::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  if (!focused) input_.ReleaseAll();
  SendApplication(ApplicationEvent::Focus, focused);
}

void DesktopLoop::SendApplication(ApplicationEvent event, bool on) {
  // A handler, when set, replaces delivery to the engine rather than adding to it.
  if (appEvents_) {
    appEvents_(event, on);
  } else {
    SendApplicationEvent(engine_, event, on);
  }
}

void DesktopLoop::UpdateScreen() {
  const glm::ivec2 drawable = window_.drawableSize();
  // Here the game's size comes from Screen and is fitted into the window; below, it follows the
  // window.
  if (!screenFromWindow_) {
    target_.Resize(glm::ivec2(Screen::width(), Screen::height()), drawable, RenderTarget::Scaling::Fit);
    input_.SetViewport(window_.windowSize(), target_.size());
    return;
  }
  // Compares request counts, not sizes, because Screen's size is overwritten below with the one in
  // use.
  if (Screen::resolutionRequests() != seenResolutionRequests_) {
    seenResolutionRequests_ = Screen::resolutionRequests();
    // Kept as a fraction of the window, so a later resize keeps the game's share of it.
    // Only ever lower: more pixels than the window has would only cost time.
    const glm::vec2 asked(Screen::width(), Screen::height());
    // Asking for 540x960 in a 1080x1920 window stores 0.5 on both axes; resized to 800x1600, the
    // game then renders at 400x800.
    renderScale_ = glm::min(asked / glm::vec2(drawable), glm::vec2(1.0f));
  }
  target_.Resize(glm::ivec2(glm::round(glm::vec2(drawable) * renderScale_)), drawable);
  Screen::SetSize(target_.size().x, target_.size().y);
  input_.SetViewport(window_.windowSize(), target_.size());
  refreshRate_ = window_.refreshRate();
  Screen::SetRefreshRate(refreshRate_);
}

void DesktopLoop::ApplyVSync() {
  // The window is called only when the wish changes; whether it was granted is kept separately.
  if (vsyncAsked_ == Time::vSync()) return;
  vsyncAsked_ = Time::vSync();
  vsyncWorks_ = window_.SetVSync(*vsyncAsked_);
}

void DesktopLoop::Draw() {
  if (!drawing_) return;
  target_.Bind();
  (renderer_ ? *renderer_ : static_cast<FrameRenderer&>(clear_)).DrawFrame(target_.size());
}

}  // namespace platform
