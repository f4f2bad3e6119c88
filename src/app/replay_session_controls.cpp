#include "app/replay_session_controls.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace torre {
namespace {

using Pass = platform::DesktopLoop::Pass;

// While skipping ahead the window is shown again this often, so it answers its window
// manager and says how far the run has got.
constexpr std::chrono::milliseconds kSkipShowEvery{100};

std::string SpeedText(int shift) {
  return shift >= 0 ? std::to_string(1 << shift) + "x" : "1/" + std::to_string(1 << -shift) + "x";
}

}  // namespace

ReplaySessionControls::ReplaySessionControls(std::uint32_t frames, std::function<std::uint32_t()> framesPlayed,
                                             int fromAttempt)
    : frames_(frames), framesPlayed_(std::move(framesPlayed)), fromAttempt_(fromAttempt) {}

void ReplaySessionControls::HandleEvent(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return;
  const bool repeat = event.key.repeat != 0;
  switch (event.key.keysym.sym) {
    case SDLK_SPACE:
      if (!repeat) TogglePause();
      return;
    case SDLK_RIGHT: Step(); return;  // held down, it steps on
    case SDLK_PLUS:
    case SDLK_KP_PLUS:
    case SDLK_EQUALS:  // + without the shift key
      if (!repeat) Faster();
      return;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      if (!repeat) Slower();
      return;
    default: return;
  }
}

void ReplaySessionControls::Step() {
  paused_ = true;
  ++steps_;
}

void ReplaySessionControls::SetShift(int shift) {
  shift_ = std::clamp(shift, kSlowestShift, kFastestShift);
  passesLeft_ = 0;
}

Pass ReplaySessionControls::Plan() {
  // The recording's last frame is always drawn: the replay ends on its picture.
  const bool last = framesPlayed_() + 1 >= frames_;
  if (skipping()) {
    if (last) return Pass::Frame;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastShown_ < kSkipShowEvery) return Pass::Undrawn;
    lastShown_ = now;
    return Pass::ShowAgain;
  }
  if (paused_) {
    if (steps_ == 0) return Pass::ShowAgain;
    --steps_;
    return Pass::Frame;
  }
  const int frames = 1 << std::abs(shift_);
  if (shift_ > 0) {
    // Faster: the frames of each picture run one after the other, the last one drawn.
    if (passesLeft_ == 0) passesLeft_ = frames;
    --passesLeft_;
    return passesLeft_ == 0 || last ? Pass::Frame : Pass::Undrawn;
  }
  // Slower (or 1x): each drawn frame is shown for `frames` passes.
  if (passesLeft_ > 0) {
    --passesLeft_;
    return Pass::ShowAgain;
  }
  passesLeft_ = frames - 1;
  return Pass::Frame;
}

std::string ReplaySessionControls::StatusLine() const {
  if (!skipping() && !paused_ && shift_ == 0) return {};
  const std::string where = "frame " + std::to_string(framesPlayed_()) + " of " + std::to_string(frames_) + ", " +
                            (attempt_ > 0 ? "attempt " + std::to_string(attempt_) : std::string("the intro"));
  if (skipping()) return "skipping to attempt " + std::to_string(fromAttempt_) + ": " + where;
  return "replay " + SpeedText(shift_) + (paused_ ? ", paused" : "") + ": " + where;
}

}  // namespace torre
