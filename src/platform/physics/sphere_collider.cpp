/*
 * Describes a sphere by radius and centre and reports real changes through ShapeChanged, so that
 * setting the same value again costs no rebuild.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/core/log.h"

namespace platform {

SphereCollider::SphereCollider(float radius, glm::vec3 center) : radius_(radius), center_(center) {}

void SphereCollider::SetRadius(float radius) {
  // NaN is refused as well, and the old radius stays.
  if (!(radius > 0)) {
    Debug::LogError("SphereCollider: the radius must be greater than 0");
    return;
  }
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::SetCenter(glm::vec3 center) {
  if (center == center_) return;
  center_ = center;
  ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center_;
  s.radius = radius_;
  return s;
}

}  // namespace platform
