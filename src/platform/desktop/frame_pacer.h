#pragma once
// Spaces frames a fixed period apart by sleeping, for when the display does not pace
// them (vertical sync off or not available). A frame that overruns by more than a
// period restarts the schedule instead of making the next frames hurry to catch up.
#include <chrono>
#include <optional>

namespace platform {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // When the next frame should start, the current one having ended at `now`.
  // A period of zero or less means no pacing: the next frame starts at once.
  [[nodiscard]] Clock::time_point NextFrameStart(Clock::time_point now, Clock::duration period);
  // Sleeps until the next frame should start.
  void Wait(Clock::duration period);

 private:
  std::optional<Clock::time_point> due_;  // when the current frame was due to start
};

}  // namespace platform
