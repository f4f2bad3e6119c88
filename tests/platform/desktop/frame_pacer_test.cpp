#include "platform/desktop/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using platform::FramePacer;
using namespace std::chrono_literals;

TEST(FramePacerTest, FramesStartOnePeriodApartWithoutDrift) {
  FramePacer pacer;
  const FramePacer::Clock::time_point t0{};
  constexpr auto period = 16'666'667ns;
  FramePacer::Clock::time_point start = pacer.NextFrameStart(t0, period);
  EXPECT_EQ(start, t0);
  for (int frame = 1; frame <= 600; ++frame) {
    start = pacer.NextFrameStart(start + 3ms, period);  // each frame takes 3 ms of work
    ASSERT_EQ(start, t0 + frame * period) << frame;
  }
}

TEST(FramePacerTest, ALateFrameIsAbsorbedAndAHitchRestartsTheSchedule) {
  FramePacer pacer;
  const FramePacer::Clock::time_point t0{};
  constexpr auto period = 10ms;
  ASSERT_EQ(pacer.NextFrameStart(t0, period), t0);

  // 4 ms late: the next frame starts at once, the one after keeps the old rhythm.
  EXPECT_EQ(pacer.NextFrameStart(t0 + 14ms, period), t0 + 10ms);
  EXPECT_EQ(pacer.NextFrameStart(t0 + 15ms, period), t0 + 20ms);

  // A 100 ms hitch: no burst of catch-up frames, the schedule starts again from now.
  EXPECT_EQ(pacer.NextFrameStart(t0 + 120ms, period), t0 + 120ms);
  EXPECT_EQ(pacer.NextFrameStart(t0 + 121ms, period), t0 + 130ms);

  // No pacing asked (the display paces): at once, and a later period starts afresh.
  EXPECT_EQ(pacer.NextFrameStart(t0 + 135ms, 0ns), t0 + 135ms);
  EXPECT_EQ(pacer.NextFrameStart(t0 + 136ms, period), t0 + 136ms);
  EXPECT_EQ(pacer.NextFrameStart(t0 + 137ms, period), t0 + 146ms);
}

}  // namespace
