#pragma once
// A replay in a window as a designer watches it: paused and stepped (space; the right
// arrow a frame at a time), faster and slower (+ and -, from 1/8x to 16x, shown in the
// window's corner), and skipped ahead to one attempt (--replay-from-attempt) at full
// speed without drawing. None of it reaches the game: every frame still takes its
// recorded time and events, only how many frames run for each picture shown changes,
// so the replay's checks match at any speed.
#include <SDL_events.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/desktop/desktop_loop.h"

namespace torre {

class ReplaySessionControls {
 public:
  static constexpr int kSlowestShift = -3;  // 1/8x
  static constexpr int kFastestShift = 4;   // 16x

  // For a recording of `frames` frames, of which `framesPlayed` says how many have been
  // played (ReplaySession::framesPlayed); `fromAttempt`: the attempt to skip to, 0 for none.
  ReplaySessionControls(std::uint32_t frames, std::function<std::uint32_t()> framesPlayed, int fromAttempt);

  // The keys; everything else is ignored.
  void HandleEvent(const SDL_Event& event);
  // The game scene was loaded for the `attempt`-th time.
  void AttemptBegan(int attempt) { attempt_ = attempt; }
  // What the loop's next pass does (DesktopLoop::SetPassPlanner).
  [[nodiscard]] platform::DesktopLoop::Pass Plan();
  // The line over the game: empty while it plays at 1x (screenshots show the game alone).
  [[nodiscard]] std::string StatusLine() const;

  // Space: pauses or plays on. While skipping ahead it takes effect at the attempt.
  void TogglePause() { paused_ = !paused_; }
  // The right arrow: pauses, and plays one frame.
  void Step();
  // + and -: twice or half as fast, within 1/8x to 16x.
  void Faster() { SetShift(shift_ + 1); }
  void Slower() { SetShift(shift_ - 1); }

  [[nodiscard]] bool paused() const { return paused_; }
  // Frames per picture as a power of two: 0 is 1x, 2 is 4x, -1 is 1/2x.
  [[nodiscard]] int speedShift() const { return shift_; }
  // Still running ahead to the attempt asked for.
  [[nodiscard]] bool skipping() const { return attempt_ < fromAttempt_; }
  [[nodiscard]] int fromAttempt() const { return fromAttempt_; }

 private:
  void SetShift(int shift);

  std::uint32_t frames_ = 0;
  std::function<std::uint32_t()> framesPlayed_;
  int fromAttempt_ = 0;
  int attempt_ = 0;  // game scene loads so far
  bool paused_ = false;
  int steps_ = 0;  // frames the right arrow asked for while paused
  int shift_ = 0;
  int passesLeft_ = 0;  // undrawn frames (fast) or pictures shown again (slow) before the next drawn frame
  std::chrono::steady_clock::time_point lastShown_{};  // while skipping ahead
};

}  // namespace torre
