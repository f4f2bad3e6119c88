/*
 * Answers real-time queries from the current clock, not from per-frame state.
 */
#include "platform/core/time.h"

#include "platform/core/clock.h"

namespace platform {

double Time::realtimeSinceStartup() {
  return Clock::Current().RealtimeSeconds();
}

}  // namespace platform
