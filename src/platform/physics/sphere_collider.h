#pragma once
#include "platform/physics/collider.h"

namespace platform {

// A sphere; under a non-uniform scale its radius follows the largest axis.
class SphereCollider final : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, glm::vec3 center = glm::vec3(0.0f));

  [[nodiscard]] float radius() const { return radius_; }
  void SetRadius(float radius);  // > 0
  [[nodiscard]] glm::vec3 center() const { return center_; }
  void SetCenter(glm::vec3 center);
  [[nodiscard]] ColliderShape shape() const override;

 private:
  float radius_;
  glm::vec3 center_;
};

}  // namespace platform
