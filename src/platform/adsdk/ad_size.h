#pragma once
// Banner sizes and positions. Sizes are in density-independent pixels (dp: 1/160 inch),
// as the SDK counts them; the screen turns them into pixels.
#include <glm/glm.hpp>

namespace platform {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

class AdSize {
 public:
  // As a width: the whole width of the screen, whatever it is when the banner is drawn.
  static constexpr int FullWidth = -1;

  // A fixed size in dp.
  AdSize(int width, int height) : width_(width), height_(height) {}

  // The anchored adaptive banner for portrait: the given width (or FullWidth) and the
  // height the network picks for it: the 320x50 aspect, at least 50 dp, at most
  // 90 dp or 15% of the screen's portrait height, whichever is smaller.
  [[nodiscard]] static AdSize GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(int width);

  // The size in screen pixels on a screen of `screenPixels` at `dpi` dots per inch.
  [[nodiscard]] glm::vec2 ToPixels(glm::ivec2 screenPixels, float dpi) const;

 private:
  int width_;
  int height_;  // unused for adaptive sizes: it depends on the resolved width
  bool adaptive_ = false;
};

}  // namespace platform
