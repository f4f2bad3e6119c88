/*
 * Runs the frame counter on scripted frames of a chosen length and checks what it measures and who
 * hears of it. Once per period the counter turns frames and elapsed time into a whole fps value,
 * passes it to the guard on the same game object and, where a label exists, updates its text.
 * While the application is paused or unfocused it goes on measuring but passes nothing on. Tests
 * set the counter's fields before the first frame runs.
 */
#include "perf/fps_counter.h"

#include <gtest/gtest.h>

#include <string>

#include "perf/perf_fixture.h"

namespace perf_test {
namespace {

using torre::CameraResolution;
using torre::FPSCounter;
using torre::Settings;

// Halves go to the even neighbour: 41 frames in 2 s are 20.5 and give 20, while 43 are 21.5 and
// give 22. Zero elapsed time has no rate, so the result is empty instead of a division by zero.
TEST(FramesPerSecond, NearestIntegerTiesToEven) {
  EXPECT_EQ(torre::FramesPerSecond(30, 0.5), 60);
  EXPECT_EQ(torre::FramesPerSecond(59, 1.0), 59);
  EXPECT_EQ(torre::FramesPerSecond(41, 2.0), 20);  // 20.5
  EXPECT_EQ(torre::FramesPerSecond(43, 2.0), 22);  // 21.5
  EXPECT_EQ(torre::FramesPerSecond(5, 0.0), std::nullopt);
}

class FPSCounterTest : public PerfTest {
 protected:
  FPSCounter* MakeCounter(CameraResolution& guard, float frequency = 0.5f) {
    auto* counter = guard.gameObject()->AddComponent<FPSCounter>();
    counter->frequency = frequency;
    return counter;
  }

  // Frames of `seconds` each for `span` seconds of real time.
  void Run(float seconds, float span) { Steps(static_cast<int>(span / seconds + 0.5f), seconds); }
};

TEST_F(FPSCounterTest, MeasuresEachPeriodAndSendsItToTheGuard) {
  CameraResolution* guard = MakeCamera();
  FPSCounter* counter = MakeCounter(*guard);
  Run(1.0f / 60, 1.0f);
  EXPECT_EQ(counter->cr.get(), guard);
  EXPECT_EQ(counter->fps, 60);
  EXPECT_TRUE(Logged("FPSCounter: Mandando FPS (60) a CameraResolution para que chequee."));
  EXPECT_EQ(guard->timesFramesBelowMinimumInARow, 0);

  Run(1.0f / 25, 1.5f);
  EXPECT_EQ(counter->fps, 25);
  // Half a second is 12.5 frames at 25 fps, so periods do not end on exact half seconds, and the
  // first may still hold frames of the faster run. Hence a lower bound and not an exact count.
  EXPECT_GE(guard->timesFramesBelowMinimumInARow, 2);
}

TEST_F(FPSCounterTest, ASlowRendererFallsBackAfterFortyPeriods) {
  CameraResolution* guard = MakeCamera();
  MakeCounter(*guard);
  Run(1.0f / 30, 19.0f);  // 38 low periods
  EXPECT_FALSE(Settings::resolutionChanged);
  // Brings the total to 20.2 s, just past the end of the fortieth half-second period. At 60 Hz a
  // reading of 30 is low.
  Run(1.0f / 30, 1.2f);
  EXPECT_TRUE(Settings::resolutionChanged);
  EXPECT_EQ(ScreenSize(), glm::ivec2(864, 1536));
}

TEST_F(FPSCounterTest, ReadingsWhilePausedOrUnfocusedAreKeptButNotJudgedOrShown) {
  torre::DebugInfoText* label = MakeLabel();
  CameraResolution* guard = MakeCamera();
  FPSCounter* counter = MakeCounter(*guard);
  Run(1.0f / 60, 0.6f);
  const std::string shown = label->text->text;
  EXPECT_EQ(shown, torre::DebugInfoLines(60, 60, 1080, 1920, 0));

  // No frame runs between the end of the pause and the loss of focus, so the guard's run is still
  // 0 when the second round starts.
  for (const bool byPause : {true, false}) {
    if (byPause) {
      engine->SendApplicationPause(true);
    } else {
      engine->SendApplicationFocus(false);
    }
    logLines.clear();
    Run(1.0f / 20, 2.0f);
    EXPECT_EQ(counter->fps, 20) << "still measured";
    EXPECT_FALSE(Logged("FPSCounter: Mandando FPS (20) a CameraResolution para que chequee."));
    EXPECT_EQ(guard->timesFramesBelowMinimumInARow, 0);
    EXPECT_EQ(label->text->text, shown);
    if (byPause) {
      engine->SendApplicationPause(false);
    } else {
      engine->SendApplicationFocus(true);
    }
  }
  // Ten frames of 0.05 s make one period. A run of exactly 1 shows that the low readings from the
  // pause were not saved up and judged later.
  Run(1.0f / 20, 0.5f);
  EXPECT_EQ(guard->timesFramesBelowMinimumInARow, 1);
  EXPECT_EQ(label->text->text, torre::DebugInfoLines(20, 60, 1080, 1920, 1)) << "the run as this reading left it";
}

TEST_F(FPSCounterTest, WorksTheSameWithoutALabel) {
  CameraResolution* guard = MakeCamera();
  FPSCounter* counter = MakeCounter(*guard);
  Run(1.0f / 30, 20.5f);
  EXPECT_FALSE(counter->dit);
  EXPECT_TRUE(Settings::resolutionChanged);
}

TEST_F(FPSCounterTest, DisabledMeasuresNothing) {
  CameraResolution* guard = MakeCamera();
  FPSCounter* counter = MakeCounter(*guard);
  // Set before the first frame, so the counter does not get as far as finding the guard, and its
  // link stays empty.
  counter->enable = false;
  Run(1.0f / 30, 2.0f);
  EXPECT_EQ(counter->fps, 0);
  EXPECT_FALSE(counter->cr);
}

TEST_F(FPSCounterTest, APeriodOfZeroMeasuresEveryFrame) {
  CameraResolution* guard = MakeCamera();
  FPSCounter* counter = MakeCounter(*guard, 0);
  Steps(5, 1.0f / 50);
  EXPECT_EQ(counter->fps, 50);
  int sends = 0;
  // rfind with position 0 matches at the start of the line alone, so this counts lines with that
  // prefix, whatever the fps in them.
  for (const std::string& line : logLines) sends += line.rfind("FPSCounter: Mandando FPS", 0) == 0;
  // Five frames ran, and the bound of three leaves room for those in which the components start.
  EXPECT_GE(sends, 3);
}

}  // namespace
}  // namespace perf_test
