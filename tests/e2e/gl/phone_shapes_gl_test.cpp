// Today's phone shapes, narrower than 9:16 (9:20 and 9:21): the start screen, play and
// the lost screen show the tower's whole width, as wide on the screen as at 9:16, and
// nothing of a ring in the outer columns where a gap near the edge would be lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "e2e/gl/gl_game_fixture.h"
#include "themes/color_pattern.h"

namespace {

// The widest ring on the 9:16 window as a share of the screen's width, measured there:
// in play, and with the camera closer at a run's end.
constexpr float kTowerWidthAt9x16 = 0.87f;
constexpr float kZoomedTowerWidthAt9x16 = 0.91f;
constexpr float kEdgeShare = 0.03f;  // the outer columns that must show no ring

template <int Width, int Height>
class PhoneShapeGlTest : public testing_support::GameScreensGlTest {
 protected:
  void SetUp() override {
    windowSize = {Width, Height};
    GameScreensGlTest::SetUp();
  }

  [[nodiscard]] bool IsRing(glm::ivec3 px) const {
    return LightOn(px, torre::colorPlataforma(*pattern)) || LightOn(px, torre::colorMuerte(*pattern));
  }

  // Rows between the score and the bottom buttons, where only the scene is drawn at the
  // edges: no ring pixel in the outer columns, and the widest ring as wide as at 9:16.
  void ExpectTheWholeTower(const char* screen, float widthAt9x16 = kTowerWidthAt9x16) {
    const int edge = std::max(1, static_cast<int>(static_cast<float>(size.x) * kEdgeShare));
    int atTheEdges = 0;
    float widest = 0;
    for (int y = static_cast<int>(size.y * 0.2f); y < static_cast<int>(size.y * 0.8f); ++y) {
      int left = size.x, right = -1;
      for (int x = 0; x < size.x; ++x) {
        if (!IsRing(Pixel({x, y}))) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        atTheEdges += x < edge || x >= size.x - edge;
      }
      if (right >= left) widest = std::max(widest, static_cast<float>(right - left + 1) / static_cast<float>(size.x));
    }
    std::printf("%s %dx%d pattern %d: widest ring %.3f of the width\n", screen, size.x, size.y, GetParam(), widest);
    EXPECT_EQ(atTheEdges, 0) << screen << ": ring pixels in the outer " << edge << " columns";
    EXPECT_NEAR(widest, widthAt9x16, 0.02f) << screen << ": the tower as wide as at 9:16";
  }

  void ExpectEveryScreenShowsTheWholeTower() {
    BootAndDraw();
    if (HasFatalFailure()) return;
    Shot("phone-start");
    ExpectTheWholeTower("start");
    TapAt(Centre());
    Play(0.5);
    Shot("phone-play");
    ExpectTheWholeTower("play");
    ASSERT_TRUE(PlayUntil([this] { return testing_support::LandOnDeath(gm()); }, 2.0));
    Play(1.0);
    ASSERT_TRUE(gm().youDiedUI->activeInHierarchy());
    Shot("phone-lost");
    ExpectTheWholeTower("lost", kZoomedTowerWidthAt9x16);
  }
};

using Shape9x16GlTest = PhoneShapeGlTest<540, 960>;
using Shape9x20GlTest = PhoneShapeGlTest<450, 1000>;
using Shape9x21GlTest = PhoneShapeGlTest<412, 960>;

TEST_P(Shape9x16GlTest, EveryScreenShowsTheWholeTower) {
  ExpectEveryScreenShowsTheWholeTower();
}
TEST_P(Shape9x20GlTest, EveryScreenShowsTheWholeTower) {
  ExpectEveryScreenShowsTheWholeTower();
}
TEST_P(Shape9x21GlTest, EveryScreenShowsTheWholeTower) {
  ExpectEveryScreenShowsTheWholeTower();
}
INSTANTIATE_TEST_SUITE_P(Patterns, Shape9x16GlTest, testing::Values(1, 11));
INSTANTIATE_TEST_SUITE_P(Patterns, Shape9x20GlTest, testing::Values(1, 11));
INSTANTIATE_TEST_SUITE_P(Patterns, Shape9x21GlTest, testing::Values(1, 11));

}  // namespace
