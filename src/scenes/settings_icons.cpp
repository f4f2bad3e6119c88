/*
 * Composes each icon from a few simple shapes in a unit square, draws them to a mask of kPixels by
 * kPixels and registers it under the name the panel's images use.
 */
#include "scenes/settings_icons.h"

#include <cmath>
#include <glm/glm.hpp>
#include <numbers>
#include <vector>

#include "platform/ui/ui_sprites.h"
#include "scenes/icon_shapes.h"

namespace torre::settings_icons {
namespace {

using namespace icon_shapes;

std::vector<Shape> Speaker() {
  return {Box({0.10f, 0.37f}, {0.30f, 0.63f}, 0.04f),
          Convex({{0.28f, 0.37f}, {0.52f, 0.15f}, {0.52f, 0.85f}, {0.28f, 0.63f}})};
}

}  // namespace

void Register() {
  // The work happens in the initialiser of a function static, so a second call finds it done and
  // returns at once.
  static const bool registered = [] {
    const glm::vec2 mouth{0.50f, 0.50f};
    constexpr float kStroke = 0.036f;
    for (int level = 0; level < 4; ++level) {
      std::vector<Shape> shapes = Speaker();
      if (level == 0) {
        shapes.push_back(Stroke({0.64f, 0.39f}, {0.86f, 0.61f}, 0.04f));
        shapes.push_back(Stroke({0.64f, 0.61f}, {0.86f, 0.39f}, 0.04f));
      }
      // The level is also the number of waves: level 0 gets the cross and none, level 3 gets three
      // with radii 0.16, 0.28 and 0.40.
      for (int wave = 0; wave < level; ++wave) {
        shapes.push_back(Wave(mouth, 0.16f + 0.12f * static_cast<float>(wave), kStroke, 48));
      }
      platform::UISprites::Register(kVolume[static_cast<std::size_t>(level)], {kPixels, kPixels}, Draw(shapes));
    }
    platform::UISprites::Register(
        kSensitivity, {kPixels, kPixels},
        Draw({Stroke({0.20f, 0.5f}, {0.80f, 0.5f}, 0.045f), Convex({{0.05f, 0.5f}, {0.27f, 0.29f}, {0.27f, 0.71f}}),
              Convex({{0.95f, 0.5f}, {0.73f, 0.71f}, {0.73f, 0.29f}}), Disc({0.5f, 0.5f}, 0.13f)}));
    std::vector<Shape> gear{Annulus({0.5f, 0.5f}, 0.13f, 0.31f)};
    for (int tooth = 0; tooth < 8; ++tooth) {
      // Eight teeth stand 45 degrees apart. Each starts at 0.28, inside the ring's 0.31, so no gap
      // shows between them.
      const float angle = static_cast<float>(tooth) * std::numbers::pi_v<float> / 4.0f;
      const glm::vec2 out{std::cos(angle), std::sin(angle)};
      gear.push_back(Stroke(glm::vec2(0.5f) + out * 0.28f, glm::vec2(0.5f) + out * 0.38f, 0.065f));
    }
    platform::UISprites::Register(kSettings, {kPixels, kPixels}, Draw(gear));
    return true;
  }();
  (void)registered;
}

}  // namespace torre::settings_icons
