#pragma once
// Conversions between GLM and Bullet values (both single precision, same axes).
#include <btBulletDynamicsCommon.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/transform.h"

namespace platform::internal {

[[nodiscard]] inline btVector3 ToBullet(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
[[nodiscard]] inline btQuaternion ToBullet(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}
[[nodiscard]] inline btTransform ToBullet(glm::vec3 position, glm::quat rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
[[nodiscard]] inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
[[nodiscard]] inline glm::quat ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

// An object's world pose without its scale (Bullet shapes carry their own size).
[[nodiscard]] inline btTransform PoseOf(const Transform& t) {
  return ToBullet(t.position(), t.rotation());
}
// The scale of a world matrix, axis by axis.
[[nodiscard]] inline glm::vec3 ScaleOf(const glm::mat4& m) {
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

}  // namespace platform::internal
