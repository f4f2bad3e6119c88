/*
 * Feeds frame rate readings straight into the resolution guard and checks when it lowers the
 * screen to 80 percent. The first two tests cover the plain rules, what counts as low and what the
 * lower size is, as numbers in and out. The others start a camera with its guard and watch the
 * guard's run of low readings, the screen, and the static flag in Settings that marks the fallback
 * as taken. That flag outlives a camera, so it must be down before a test that expects a fallback.
 */
#include "perf/camera_resolution.h"

#include <gtest/gtest.h>

#include "perf/perf_fixture.h"

namespace perf_test {
namespace {

using torre::CameraResolution;
using torre::Settings;

// Two bands of refresh rates have a limit, and their edges are inclusive: from 28 to 32 Hz a
// reading of 25 or less is low, from 58 Hz up one of 40 or less. Outside them, as at 50 or 24 Hz,
// even 0 fps is not low.
TEST(LowReading, DependsOnTheDisplaysRefreshRate) {
  struct Case {
    int fps;
    int hertz;
    bool low;
  };
  const Case cases[] = {
      {40, 60, true},  {41, 60, false}, {0, 60, true},   {40, 58, true}, {40, 57, false},
      {40, 144, true}, {25, 30, true},  {26, 30, false}, {25, 28, true}, {25, 32, true},
      {25, 27, false}, {25, 33, false}, {0, 50, false},  {0, 24, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(torre::IsLowReading(c.fps, c.hertz), c.low) << c.fps << " fps at " << c.hertz << " Hz";
  }
}

TEST(FallbackResolution, EightyPercentToTheNearestPixel) {
  EXPECT_EQ(torre::FallbackResolution({1080, 1920}), glm::ivec2(864, 1536));
  EXPECT_EQ(torre::FallbackResolution({1082, 1920}), glm::ivec2(866, 1536));  // 865.6
  EXPECT_EQ(torre::FallbackResolution({1081, 541}), glm::ivec2(865, 433));    // 864.8, 432.8
}

class CameraResolutionTest : public PerfTest {};

TEST_F(CameraResolutionTest, StartsFromTheScreenItSees) {
  platform::Screen::SetSize(720, 1280);
  CameraResolution* guard = MakeCamera(30);
  EXPECT_EQ(guard->baseWidth, 720);
  EXPECT_EQ(guard->baseHeight, 1280);
  EXPECT_EQ(guard->displayRefreshRate, 30);
  EXPECT_TRUE(Logged("CameraResolution: baseWidth = 720, baseHeight = 1280, displayRefreshRate = 30"));
}

TEST_F(CameraResolutionTest, FallsBackOnTheFortiethLowReadingInARow) {
  CameraResolution* guard = MakeCamera();
  // Requests are compared with this starting value, so those made before the readings do not
  // count.
  const int requests = platform::Screen::resolutionRequests();
  guard->CheckFPSAndResolution(41);
  EXPECT_EQ(guard->timesFramesBelowMinimumInARow, 0);
  Feed(*guard, 40, 39);
  EXPECT_EQ(guard->timesFramesBelowMinimumInARow, 39);
  EXPECT_FALSE(Settings::resolutionChanged);
  EXPECT_TRUE(Logged("CameraResolution: FPS por debajo del minimo"));

  guard->CheckFPSAndResolution(40);
  EXPECT_TRUE(Settings::resolutionChanged);
  EXPECT_EQ(platform::Screen::resolutionRequests(), requests + 1);
  EXPECT_EQ(ScreenSize(), glm::ivec2(864, 1536));
  EXPECT_TRUE(platform::Screen::fullScreen());
  EXPECT_EQ(guard->timesFramesBelowMinimumInARow, 0);

  // Later readings are still judged by the guard, which only says it is done.
  logLines.clear();
  // Fifty low readings are more than the forty of a full run, so without the flag they would lower
  // the screen a second time.
  Feed(*guard, 10, 50);
  EXPECT_TRUE(Logged("CameraResolution: Ya se cambio la resolución, cancelando chequeo."));
  EXPECT_FALSE(Logged("CameraResolution: FPS por debajo del minimo"));
  EXPECT_EQ(platform::Screen::resolutionRequests(), requests + 1);
}

TEST_F(CameraResolutionTest, OneGoodReadingStartsTheRunAgain) {
  CameraResolution* guard = MakeCamera();
  Feed(*guard, 39, 39);
  guard->CheckFPSAndResolution(41);
  EXPECT_EQ(guard->timesFramesBelowMinimumInARow, 0);
  // 78 low readings have now come in, but 41 split them into two runs of 39, so the next low one
  // is the fortieth in a row.
  Feed(*guard, 39, 39);
  EXPECT_FALSE(Settings::resolutionChanged);
  guard->CheckFPSAndResolution(39);
  EXPECT_TRUE(Settings::resolutionChanged);
}

TEST_F(CameraResolutionTest, DisplaysOutsideBothBandsNeverFallBack) {
  struct Case {
    int hertz;
    int fps;
    bool fallsBack;
  };
  const Case cases[] = {{30, 26, false}, {30, 25, true}, {50, 0, false}, {24, 0, false}};
  for (const Case& c : cases) {
    // Flag and size are static and survive the camera. Without this reset the 50 and 24 Hz cases
    // would start with the fallback that 25 fps at 30 Hz had already taken.
    Settings::resolutionChanged = false;
    platform::Screen::SetSize(1080, 1920);
    CameraResolution* guard = MakeCamera(c.hertz);
    Feed(*guard, c.fps, 100);
    EXPECT_EQ(Settings::resolutionChanged, c.fallsBack) << c.fps << " fps at " << c.hertz << " Hz";
    platform::Destroy(guard->gameObject());
    Step();
  }
}

TEST_F(CameraResolutionTest, ASceneReloadAfterTheFallbackKeepsTheLowerSizeAndFallsBackNoMore) {
  CameraResolution* first = MakeCamera();
  Feed(*first, 20, CameraResolution::kLowReadingsForFallback);
  ASSERT_TRUE(Settings::resolutionChanged);
  platform::Destroy(first->gameObject());
  Step();

  const int requests = platform::Screen::resolutionRequests();
  CameraResolution* second = MakeCamera();
  // The new guard takes the lowered screen as its base. Another fallback would therefore shrink it
  // again, to 691 x 1229, which the last check would catch.
  EXPECT_EQ(second->baseWidth, 864);
  EXPECT_EQ(second->baseHeight, 1536);
  Feed(*second, 20, 2 * CameraResolution::kLowReadingsForFallback);
  second->ChangeResolution();  // even asked directly
  EXPECT_EQ(platform::Screen::resolutionRequests(), requests);
  EXPECT_EQ(ScreenSize(), glm::ivec2(864, 1536));
}

TEST_F(CameraResolutionTest, CopiesTheRunIntoTheLabel) {
  // Made before the camera, because MakeCamera runs the frame in which the guard starts and its
  // link to the label is checked right after.
  torre::DebugInfoText* label = MakeLabel();
  CameraResolution* guard = MakeCamera();
  ASSERT_EQ(guard->dit.get(), label);
  Feed(*guard, 30, 3);
  EXPECT_EQ(label->timesFramesBelowMinimum, 3);
  guard->CheckFPSAndResolution(60);
  EXPECT_EQ(label->timesFramesBelowMinimum, 0);
}

}  // namespace
}  // namespace perf_test
