// The icons' shapes: the drawing asks a shape only inside its box, so a box that misses
// part of its shape would cut the icon.
#include "scenes/icon_shapes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace torre::icon_shapes {
namespace {

TEST(IconShapes, EveryPointInsideAShapeIsInsideItsBox) {
  const std::vector<std::pair<std::string, Shape>> shapes = {
      {"box", Box({0.2f, 0.3f}, {0.7f, 0.6f}, 0.1f)},
      {"convex", Convex({{0.3f, 0.18f}, {0.84f, 0.5f}, {0.3f, 0.82f}})},
      {"stroke", Stroke({0.1f, 0.9f}, {0.8f, 0.2f}, 0.06f)},
      {"disc", Disc({0.5f, 0.5f}, 0.49f)},
      {"annulus", Annulus({0.4f, 0.6f}, 0.13f, 0.31f)},
      {"wave", Wave({0.3f, 0.5f}, 0.35f, 0.05f, 50)},
  };
  constexpr int kSteps = 400;
  for (const auto& [name, shape] : shapes) {
    int inside = 0;
    for (int i = -kSteps / 4; i <= kSteps + kSteps / 4; ++i) {
      for (int j = -kSteps / 4; j <= kSteps + kSteps / 4; ++j) {
        const glm::vec2 p{static_cast<float>(i) / kSteps, static_cast<float>(j) / kSteps};
        if (!shape.inside(p)) continue;
        ++inside;
        ASSERT_TRUE(p.x >= shape.low.x && p.x <= shape.high.x && p.y >= shape.low.y && p.y <= shape.high.y)
            << name << " holds (" << p.x << ", " << p.y << ") outside its box";
      }
    }
    EXPECT_GT(inside, 0) << name;
  }
}

TEST(IconShapes, ADrawingIsTheUnionOfItsShapesWhereverTheyLie) {
  const Shape left = Disc({0.25f, 0.5f}, 0.2f);
  const Shape right = Box({0.6f, 0.1f}, {0.9f, 0.9f}, 0.05f);
  const std::vector<std::uint8_t> both = Draw({left, right});
  const std::vector<std::uint8_t> onlyLeft = Draw({left});
  const std::vector<std::uint8_t> onlyRight = Draw({right});
  for (std::size_t i = 0; i < both.size(); ++i) {
    // The two do not overlap: each pixel is one shape's or neither's.
    ASSERT_EQ(both[i], std::max(onlyLeft[i], onlyRight[i])) << "pixel " << i;
  }
  EXPECT_EQ(both[static_cast<std::size_t>(48 * kPixels + 24)], 255);  // the disc's centre
  EXPECT_EQ(both[static_cast<std::size_t>(48 * kPixels + 72)], 255);  // the box's middle
  EXPECT_EQ(both[static_cast<std::size_t>(2 * kPixels + 2)], 0);      // a corner
}

}  // namespace
}  // namespace torre::icon_shapes
