// Banner sizes on different screens, and where shown banners sit.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/adsdk/ads.h"
#include "platform/device/screen.h"

namespace {

platform::AdSize Adaptive() {
  return platform::AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(platform::AdSize::FullWidth);
}

}  // namespace

TEST(AdSize, AnchoredAdaptiveBannerKeepsTheBannerAspectWithinItsHeightLimits) {
  struct Case {
    glm::ivec2 screen;
    float dpi;
    glm::vec2 pixels;
  };
  for (const Case& c : {
           Case{{360, 640}, 160, {360, 56}},     // a phone: 320x50 scaled to the width
           Case{{720, 1280}, 320, {720, 112}},   // the same phone at twice the density
           Case{{1080, 1920}, 160, {1080, 90}},  // a wide screen: capped at 90 dp
           Case{{320, 300}, 160, {320, 50}},     // 15% of the height is below 50 dp: the floor wins
       }) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " @" << c.dpi);
    const glm::vec2 pixels = Adaptive().ToPixels(c.screen, c.dpi);
    EXPECT_FLOAT_EQ(pixels.x, c.pixels.x);
    EXPECT_FLOAT_EQ(pixels.y, c.pixels.y);
  }
  EXPECT_EQ(platform::AdSize(320, 50).ToPixels({1080, 1920}, 320), glm::vec2(640, 100));
}

using BannerLayoutTest = AdsTest;

TEST_F(BannerLayoutTest, ALoadedBannerSitsAtTheBottomAcrossTheWholeWidthUntilHiddenOrDestroyed) {
  platform::Screen::SetSize(1080, 1920);
  platform::BannerView banner("banner-unit", Adaptive(), platform::AdPosition::Bottom);
  banner.LoadAd(Request());
  EXPECT_TRUE(network->shownBanners().empty());  // nothing until an ad is in

  Frames(20);
  const auto shown = network->shownBanners();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].adUnitId, "banner-unit");
  EXPECT_EQ(shown[0].rect, (platform::AdRect{0, 0, 1080, 90}));

  banner.Hide();
  EXPECT_TRUE(network->shownBanners().empty());
  banner.Show();
  EXPECT_EQ(network->shownBanners().size(), 1u);
  banner.Destroy();
  EXPECT_TRUE(network->shownBanners().empty());
}
