/*
 * Builds each icon from simple pieces (convex polygons, strokes, discs) laid out in a unit square
 * with y up, then has Draw turn the list into a mask. Star and Revive work out their pieces from
 * angles through Around; the simpler icons are written out in Register, which hands each mask to
 * UISprites under its name.
 */
#include "scenes/game_icons.h"

#include <cmath>
#include <glm/glm.hpp>
#include <numbers>
#include <vector>

#include "platform/ui/ui_sprites.h"
#include "scenes/icon_shapes.h"

namespace torre::game_icons {
namespace {

using namespace icon_shapes;

constexpr float kPi = std::numbers::pi_v<float>;

// Angle 0 points right and angles grow counter-clockwise, so kPi / 2 is straight up.
glm::vec2 Around(glm::vec2 centre, float radius, float radians) {
  return centre + radius * glm::vec2(std::cos(radians), std::sin(radians));
}

// Five points: a pentagon in the middle and a kite out to each point.
std::vector<Shape> Star() {
  const glm::vec2 c{0.5f, 0.47f};
  constexpr float outer = 0.46f;
  constexpr float inner = 0.19f;
  std::vector<glm::vec2> pentagon;
  std::vector<Shape> shapes;
  for (int i = 0; i < 5; ++i) {
    // The first tip is at 90 degrees, at (0.5, 0.93); the next is at 162, and so on.
    const float tip = kPi / 2 + static_cast<float>(i) * 2 * kPi / 5;
    const glm::vec2 left = Around(c, inner, tip - kPi / 5);
    const glm::vec2 right = Around(c, inner, tip + kPi / 5);
    shapes.push_back(Convex({left, Around(c, outer, tip), right, c}));
    // One kite's `right` is the next one's `left` (126 degrees is both 90 + 36 and 162 - 36), so
    // one corner a turn gives the pentagon its five without repeats.
    pentagon.push_back(right);
  }
  shapes.push_back(Convex(pentagon));
  return shapes;
}

// Three quarters of a ring with an arrow head at its end: "go again".
std::vector<Shape> Revive() {
  const glm::vec2 c{0.5f, 0.5f};
  constexpr float radius = 0.3f;
  constexpr float half = 0.065f;
  std::vector<Shape> shapes;
  constexpr int kSteps = 24;
  const float from = kPi * 0.5f;
  const float to = from + kPi * 1.5f;
  // Straight strokes of 11.25 degrees each make the 270-degree arc, from the top round by the left
  // and bottom to the right.
  for (int i = 0; i < kSteps; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / kSteps;
    const float b = from + (to - from) * static_cast<float>(i + 1) / kSteps;
    shapes.push_back(Stroke(Around(c, radius, a), Around(c, radius, b), half));
  }
  // The head points on along the circle, clockwise: at the arc's start, the top.
  const glm::vec2 tip = Around(c, radius, from) + glm::vec2(0.16f, 0);
  shapes.push_back(Convex({Around(c, radius - 0.15f, from), tip, Around(c, radius + 0.15f, from)}));
  return shapes;
}

}  // namespace

void Register() {
  // The static's initialiser runs on the first call only; later calls find the icons registered.
  static const bool registered = [] {
    platform::UISprites::Register(kDisc, {kPixels, kPixels}, Draw({Disc({0.5f, 0.5f}, 0.49f)}));
    platform::UISprites::Register(kStar, {kPixels, kPixels}, Draw(Star()));
    platform::UISprites::Register(kRevive, {kPixels, kPixels}, Draw(Revive()));
    platform::UISprites::Register(kPlay, {kPixels, kPixels},
                                  Draw({Convex({{0.3f, 0.18f}, {0.84f, 0.5f}, {0.3f, 0.82f}})}));
    platform::UISprites::Register(kRing, {kPixels, kPixels}, Draw({Annulus({0.5f, 0.5f}, 0.41f, 0.49f)}));
    platform::UISprites::Register(
        kGamePad, {kPixels, kPixels},
        Draw({Box({0.06f, 0.36f}, {0.94f, 0.74f}, 0.17f), Disc({0.25f, 0.36f}, 0.17f), Disc({0.75f, 0.36f}, 0.17f)}));
    // Placed in the same unit square as the pad, so the two line up when drawn in equal rects.
    platform::UISprites::Register(
        kGamePadMarks, {kPixels, kPixels},
        Draw({Stroke({0.19f, 0.52f}, {0.39f, 0.52f}, 0.04f), Stroke({0.29f, 0.42f}, {0.29f, 0.62f}, 0.04f),
              Disc({0.66f, 0.58f}, 0.055f), Disc({0.78f, 0.47f}, 0.055f)}));
    return true;
  }();
  (void)registered;
}

}  // namespace torre::game_icons
