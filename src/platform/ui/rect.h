#pragma once
// An axis-aligned rectangle: the corner with the smallest x and y, and a size.
#include <algorithm>
#include <glm/glm.hpp>

namespace platform {

struct Rect {
  glm::vec2 position{0.0f};  // the minimum corner
  glm::vec2 size{0.0f};

  [[nodiscard]] glm::vec2 min() const { return position; }
  [[nodiscard]] glm::vec2 max() const { return position + size; }
  [[nodiscard]] glm::vec2 center() const { return position + size * 0.5f; }
  [[nodiscard]] float width() const { return size.x; }
  [[nodiscard]] float height() const { return size.y; }
  // Edges count as inside, so two rects that touch both take a point on the seam;
  // the topmost one wins the hit test.
  [[nodiscard]] bool Contains(glm::vec2 point) const {
    const glm::vec2 high = max();
    return point.x >= position.x && point.y >= position.y && point.x <= high.x && point.y <= high.y;
  }
  [[nodiscard]] static Rect FromMinMax(glm::vec2 low, glm::vec2 high) { return {low, high - low}; }
  // The overlap of two rects (empty, size 0, when they are apart).
  [[nodiscard]] Rect Intersect(const Rect& other) const {
    const glm::vec2 low = glm::max(min(), other.min());
    const glm::vec2 high = glm::max(low, glm::min(max(), other.max()));
    return FromMinMax(low, high);
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
