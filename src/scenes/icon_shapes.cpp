#include "scenes/icon_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torre::icon_shapes {
namespace {

constexpr int kSamples = 4;  // per pixel and axis

}  // namespace

Shape Box(glm::vec2 low, glm::vec2 high, float corner) {
  return [=](glm::vec2 p) {
    const glm::vec2 q = glm::max(glm::abs(p - (low + high) * 0.5f) - (high - low) * 0.5f + corner, 0.0f);
    return glm::length(q) <= corner;
  };
}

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

}  // namespace torre::icon_shapes
