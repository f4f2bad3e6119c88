#pragma once
#include "platform/physics/collider.h"

namespace platform {

// An axis-aligned box in its object's space (turned and scaled with the object).
class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(glm::vec3 size = glm::vec3(1.0f), glm::vec3 center = glm::vec3(0.0f));

  [[nodiscard]] glm::vec3 size() const { return size_; }
  void SetSize(glm::vec3 size);  // each side > 0
  [[nodiscard]] glm::vec3 center() const { return center_; }
  void SetCenter(glm::vec3 center);
  [[nodiscard]] ColliderShape shape() const override;

 private:
  glm::vec3 size_;
  glm::vec3 center_;
};

}  // namespace platform
