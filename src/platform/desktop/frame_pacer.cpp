#include "platform/desktop/frame_pacer.h"

#include <thread>

namespace platform {

FramePacer::Clock::time_point FramePacer::NextFrameStart(Clock::time_point now, Clock::duration period) {
  if (period <= Clock::duration::zero()) {
    due_.reset();
    return now;
  }
  // A frame that is only a little late starts at once and keeps the schedule, so the
  // average rate holds; a hitch drops the backlog.
  Clock::time_point next = due_ ? *due_ + period : now;
  if (next + period < now) next = now;
  due_ = next;
  return next;
}

void FramePacer::Wait(Clock::duration period) {
  std::this_thread::sleep_until(NextFrameStart(Clock::now(), period));
}

}  // namespace platform
