#pragma once
// A half-line: what a screen point becomes for picking.
#include <glm/glm.hpp>

namespace platform {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  [[nodiscard]] glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
