#pragma once
// Shapes in the unit square (y up) that the game's icons are drawn from, and the
// drawing of a union of them into a coverage mask for UISprites, smooth at any size.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace torre::icon_shapes {

inline constexpr int kPixels = 96;  // drawn once, shown at about 110 canvas units

// Whether a point is inside, and a box that holds every point inside: the drawing
// asks only the shapes whose box holds the sample. A convex shape that holds a pixel's
// outermost samples holds all of them, so the drawing asks it only those.
struct Shape {
  std::function<bool(glm::vec2)> inside;
  glm::vec2 low{0.0f};
  glm::vec2 high{1.0f};
  bool convex = false;
};

Shape Box(glm::vec2 low, glm::vec2 high, float corner);
// A convex polygon with its corners counter-clockwise.
Shape Convex(std::vector<glm::vec2> corners);
// A stroke of `halfWidth` from a to b with round ends.
Shape Stroke(glm::vec2 a, glm::vec2 b, float halfWidth);
Shape Disc(glm::vec2 centre, float radius);
Shape Annulus(glm::vec2 centre, float inner, float outer);
// A sound wave: an arc about `centre` opening to the right, `degrees` to each side, round ends.
Shape Wave(glm::vec2 centre, float radius, float halfWidth, float degrees);

// kPixels x kPixels coverage of the union of `shapes`, top row first.
[[nodiscard]] std::vector<std::uint8_t> Draw(const std::vector<Shape>& shapes);

}  // namespace torre::icon_shapes
