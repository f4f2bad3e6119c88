/*
 * Holds a box's size and centre and describes them as a ColliderShape; a setter that changes a
 * value calls ShapeChanged, which rebuilds the collider if it is in a world.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/log.h"

namespace platform {

BoxCollider::BoxCollider(glm::vec3 size, glm::vec3 center) : size_(size), center_(center) {}

void BoxCollider::SetSize(glm::vec3 size) {
  // Negated so that NaN is refused too; the old size stays.
  if (!(size.x > 0 && size.y > 0 && size.z > 0)) {
    Debug::LogError("BoxCollider: every side of the size must be greater than 0");
    return;
  }
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider::SetCenter(glm::vec3 center) {
  if (center == center_) return;
  center_ = center;
  ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center_;
  s.size = size_;
  return s;
}

}  // namespace platform
