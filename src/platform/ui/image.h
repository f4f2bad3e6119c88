#pragma once
// A coloured rectangle, optionally showing a sprite (named, see UISprites: its mask
// tinted by the colour). A filled image shows only fillAmount of itself: horizontally from
// one side, or as a clockwise (or counter-clockwise) sweep around its centre, the
// way timer circles and progress bars are drawn. FillPolygon() gives the visible
// part for the renderer; hit tests use the whole rect whatever the fill.
//
// A layout group or size fitter reads an image's preferred size from its sprite's
// native size (the mask's size in pixels, as canvas units at the reference
// resolution); an image with no sprite, or an unknown one, asks for nothing.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/graphic.h"

namespace platform {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Radial360 };

// Where the fill starts: a radial fill from the middle of that edge, a horizontal
// fill from the Left or the Right edge (any other origin counts as Left).
enum class FillOrigin { Bottom, Right, Top, Left };

class Image final : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  bool fillClockwise = true;

  [[nodiscard]] float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a value that is not a number is refused with an error.
  void SetFillAmount(float amount);

  // The visible part as a triangle fan around its first point, in the rect's
  // normalised coordinates (0,0 bottom left to 1,1 top right; also the sprite's
  // texture coordinates). The whole rect for a simple image; empty when nothing shows.
  [[nodiscard]] std::vector<glm::vec2> FillPolygon() const;

  [[nodiscard]] float preferredWidth() const override { return nativeSize().value_or(glm::vec2(0.0f)).x; }
  [[nodiscard]] float preferredHeight() const override { return nativeSize().value_or(glm::vec2(0.0f)).y; }
  // Sizes the rect to the sprite's native size (nothing happens without one).
  void SetNativeSize();

 private:
  [[nodiscard]] std::optional<glm::vec2> nativeSize() const;

  float fillAmount_ = 1;
};

}  // namespace platform
