#pragma once
// The base of every collider. A collider joins the physics world while it is enabled
// on an active object, and leaves it (no contacts, no triggers, no ray hits) as soon as
// it is disabled, deactivated or destroyed.
//
// Which body it belongs to: the nearest Rigidbody on its own object or an ancestor.
// Without one it is static and follows its object's world pose (scale included) at
// every physics step. Solid colliders of a body are parts of that body; triggers on a
// body move with it but are separate objects. The body is looked up when the collider
// (or the body) joins the world: after moving a collider under another body, disable
// and enable it.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "platform/core/component.h"

namespace platform {

class Rigidbody;
class PhysicsWorld;
struct PhysicsMesh;
namespace internal {
struct ColliderRecord;
class WorldState;
}  // namespace internal

// The geometry of a collider in its object's space, before the object's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Mesh };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};                     // box
  float radius = 0.5f;                      // sphere
  std::shared_ptr<const PhysicsMesh> mesh;  // mesh
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  [[nodiscard]] bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // The body this collider moves with, or nullptr for a static collider (or one out of the world).
  [[nodiscard]] Rigidbody* attachedRigidbody() const;
  [[nodiscard]] virtual ColliderShape shape() const = 0;
  // Creation order: contacts are reported in this order.
  [[nodiscard]] std::uint64_t serial() const { return serial_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Subclasses call this whenever their geometry changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class internal::WorldState;
  bool isTrigger_ = false;
  std::uint64_t serial_;
  internal::ColliderRecord* record_ = nullptr;  // set while in a world
};

}  // namespace platform
