#include "scenes/settings_icons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <numbers>
#include <vector>

#include "platform/ui/ui_sprites.h"

namespace torre::settings_icons {
namespace {

constexpr int kPixels = 96;  // drawn once, shown at about 110 canvas units
constexpr int kSamples = 4;  // per pixel and axis: smooth edges at any display size

// A shape in the unit square, y up: whether a point is inside.
using Shape = std::function<bool(glm::vec2)>;

Shape Box(glm::vec2 low, glm::vec2 high, float corner) {
  return [=](glm::vec2 p) {
    const glm::vec2 q = glm::max(glm::abs(p - (low + high) * 0.5f) - (high - low) * 0.5f + corner, 0.0f);
    return glm::length(q) <= corner;
  };
}

// A convex polygon with its corners counter-clockwise.
Shape Convex(std::vector<glm::vec2> corners) {
  return [corners = std::move(corners)](glm::vec2 p) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const glm::vec2 a = corners[i];
      const glm::vec2 edge = corners[(i + 1) % corners.size()] - a;
      if (edge.x * (p.y - a.y) - edge.y * (p.x - a.x) < 0) return false;
    }
    return true;
  };
}

// A stroke of `halfWidth` from a to b with round ends.
Shape Stroke(glm::vec2 a, glm::vec2 b, float halfWidth) {
  return [=](glm::vec2 p) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab)) <= halfWidth;
  };
}

Shape Disc(glm::vec2 centre, float radius) {
  return [=](glm::vec2 p) { return glm::length(p - centre) <= radius; };
}

Shape Annulus(glm::vec2 centre, float inner, float outer) {
  return [=](glm::vec2 p) {
    const float r = glm::length(p - centre);
    return r >= inner && r <= outer;
  };
}

// A sound wave: an arc about `centre` opening to the right, `degrees` to each side, round ends.
Shape Wave(glm::vec2 centre, float radius, float halfWidth, float degrees) {
  const float reach = degrees * std::numbers::pi_v<float> / 180.0f;
  const glm::vec2 end{radius * std::cos(reach), radius * std::sin(reach)};
  return [=](glm::vec2 p) {
    const glm::vec2 d = p - centre;
    if (std::abs(std::atan2(d.y, d.x)) <= reach) return std::abs(glm::length(d) - radius) <= halfWidth;
    return glm::length(d - end) <= halfWidth || glm::length(d - glm::vec2(end.x, -end.y)) <= halfWidth;
  };
}

std::vector<std::uint8_t> Draw(const std::vector<Shape>& shapes) {
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(kPixels) * kPixels, 0);
  for (int row = 0; row < kPixels; ++row) {
    for (int column = 0; column < kPixels; ++column) {
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const glm::vec2 p{(static_cast<float>(column) + (static_cast<float>(sx) + 0.5f) / kSamples) / kPixels,
                            1.0f - (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamples) / kPixels};
          inside += std::any_of(shapes.begin(), shapes.end(), [p](const Shape& s) { return s(p); });
        }
      }
      coverage[static_cast<std::size_t>(row) * kPixels + column] =
          static_cast<std::uint8_t>(inside * 255 / (kSamples * kSamples));
    }
  }
  return coverage;
}

std::vector<Shape> Speaker() {
  return {Box({0.10f, 0.37f}, {0.30f, 0.63f}, 0.04f),
          Convex({{0.28f, 0.37f}, {0.52f, 0.15f}, {0.52f, 0.85f}, {0.28f, 0.63f}})};
}

}  // namespace

void Register() {
  static const bool registered = [] {
    const glm::vec2 mouth{0.50f, 0.50f};
    constexpr float kStroke = 0.036f;
    for (int level = 0; level < 4; ++level) {
      std::vector<Shape> shapes = Speaker();
      if (level == 0) {
        shapes.push_back(Stroke({0.64f, 0.39f}, {0.86f, 0.61f}, 0.04f));
        shapes.push_back(Stroke({0.64f, 0.61f}, {0.86f, 0.39f}, 0.04f));
      }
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
