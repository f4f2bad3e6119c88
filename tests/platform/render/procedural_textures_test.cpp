#include "platform/render/procedural_textures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using platform::ProceduralTextures;

constexpr int kSize = 64;

int Alpha(const std::vector<std::uint8_t>& image, int x, int y) {
  return image[(static_cast<std::size_t>(y) * kSize + x) * 4 + 3];
}

// The alpha at polar (radius, angle) from the centre, radius 1 being the half width.
int AlphaAt(const std::vector<std::uint8_t>& image, float radius, float angle) {
  const float half = kSize / 2.0f;
  const int x = static_cast<int>(half + radius * half * std::cos(angle));
  const int y = static_cast<int>(half + radius * half * std::sin(angle));
  return Alpha(image, std::clamp(x, 0, kSize - 1), std::clamp(y, 0, kSize - 1));
}

TEST(ProceduralTexturesTest, TheSoftDotIsRoundSolidInTheMiddleAndFadesToNothingAtTheRim) {
  const auto dot = ProceduralTextures::Draw(ProceduralTextures::kSoftDot, kSize);
  ASSERT_EQ(dot.size(), static_cast<std::size_t>(kSize) * kSize * 4);
  EXPECT_EQ(AlphaAt(dot, 0, 0), 255);
  for (const auto& [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}}) {
    EXPECT_EQ(Alpha(dot, x, y), 0) << "a corner of the square shows";
  }
  // Every direction alike, and the edge a gradient rather than a step.
  for (int k = 0; k < 8; ++k) {
    const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 4;
    EXPECT_NEAR(AlphaAt(dot, 0.7f, angle), AlphaAt(dot, 0.7f, 0), 12) << "direction " << k;
    const int inner = AlphaAt(dot, 0.55f, angle);
    const int outer = AlphaAt(dot, 0.85f, angle);
    EXPECT_GT(inner, outer);
    EXPECT_GT(inner, 30);
    EXPECT_LT(inner, 250);
  }
}

TEST(ProceduralTexturesTest, TheSplashIsARaggedBlobWithDropsNotACircle) {
  const auto splash = ProceduralTextures::Draw(ProceduralTextures::kSplash, kSize);
  EXPECT_EQ(AlphaAt(splash, 0, 0), 255);
  EXPECT_EQ(AlphaAt(splash, 0.4f, 1), 255);
  EXPECT_EQ(Alpha(splash, 0, 0), 0);
  // Walking out from the centre, the rim comes at different distances by direction,
  // and past it some directions meet a drop again.
  float nearest = 1, furthest = 0;
  int dropsMet = 0;
  for (int k = 0; k < 90; ++k) {
    const float angle = static_cast<float>(k) * 2 * std::numbers::pi_v<float> / 90;
    float rim = 1;
    for (float r = 0; r <= 1; r += 0.01f) {
      if (AlphaAt(splash, r, angle) < 128) {
        rim = r;
        break;
      }
    }
    nearest = std::min(nearest, rim);
    furthest = std::max(furthest, rim);
    bool drop = false;
    for (float r = rim + 0.05f; r <= 1; r += 0.01f) drop |= AlphaAt(splash, r, angle) >= 128;
    dropsMet += drop ? 1 : 0;
  }
  EXPECT_GT(furthest - nearest, 0.1f);
  EXPECT_GE(dropsMet, 4);
}

}  // namespace
