/*
 * Turns a banner size in dp into pixels for a given screen, working in dp throughout and scaling
 * only at the end. An adaptive size has no height of its own until the screen gives it a width.
 */
#include "platform/adsdk/ad_size.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kDpPerInch = 160;
constexpr float kMinAdaptiveHeightDp = 50;
constexpr float kMaxAdaptiveHeightDp = 90;
constexpr float kMaxAdaptiveScreenShare = 0.15f;

}  // namespace

AdSize AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
  AdSize size(width, 0);
  size.adaptive_ = true;
  return size;
}

glm::vec2 AdSize::ToPixels(glm::ivec2 screenPixels, float dpi) const {
  const float pixelsPerDp = dpi > 0 ? dpi / kDpPerInch : 1.0f;
  const glm::vec2 screenDp = glm::vec2(screenPixels) / pixelsPerDp;
  const float widthDp =
      width_ == FullWidth ? screenDp.x : std::min(static_cast<float>(std::max(width_, 0)), screenDp.x);
  float heightDp = static_cast<float>(height_);
  if (adaptive_) {
    const float portraitHeightDp = std::max(screenDp.x, screenDp.y);
    // At 1080x1920 and 480 dpi the screen is 360x640 dp: a full-width banner gets round(56.25) =
    // 56 dp, under the cap of min(90, 96), so 1080x168 pixels.
    const float cap = std::min(kMaxAdaptiveHeightDp, kMaxAdaptiveScreenShare * portraitHeightDp);
    // The floor wins over the cap on very small screens.
    heightDp = std::max(kMinAdaptiveHeightDp, std::min(std::round(widthDp * 50.0f / 320.0f), cap));
  }
  return glm::vec2(widthDp, heightDp) * pixelsPerDp;
}

}  // namespace platform
