#pragma once
// A body moved by the physics world: one per object. Its colliders are the solid
// colliders on its object and on descendants that have no nearer body.
//
// Pose: when code writes the object's transform, the body jumps there at the next
// step (a teleport, velocity kept); after each step the transform follows the body.
// A kinematic body follows its transform and pushes dynamic bodies; it is moved by
// nothing else.
//
// Velocity, forces and settings may be set at any time, also before the body joins a
// world; they take effect at the next physics step. Continuous collision is always on
// for bodies with a single convex collider, so small fast bodies do not tunnel.
#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace platform {

class PhysicsWorld;
namespace internal {
struct BodyRecord;
class WorldState;
}  // namespace internal

enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
[[nodiscard]] constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
[[nodiscard]] constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<unsigned>(a) &
                                           static_cast<unsigned>(RigidbodyConstraints::FreezeAll));
}
[[nodiscard]] constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (set & flags) == flags;
}

enum class ForceMode {
  Force,           // newtons, over the coming step
  Acceleration,    // units/s², over the coming step, whatever the mass
  Impulse,         // newton-seconds, all at the start of the coming step
  VelocityChange,  // units/s, all at the start of the coming step, whatever the mass
};

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Units per second. Frozen axes read 0 after the next step.
  [[nodiscard]] glm::vec3 velocity() const { return velocity_; }
  void SetVelocity(glm::vec3 velocity) { velocity_ = velocity; }
  // Radians per second about each world axis.
  [[nodiscard]] glm::vec3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(glm::vec3 velocity) { angularVelocity_ = velocity; }

  [[nodiscard]] float mass() const { return mass_; }
  void SetMass(float mass);  // > 0
  [[nodiscard]] bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  [[nodiscard]] bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  // Off: the body still moves, but touches and triggers nothing (and is touched by nothing).
  [[nodiscard]] bool detectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool detect);
  [[nodiscard]] RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);

  // Applied at the next physics step; ignored on a kinematic body or one out of the world.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class internal::WorldState;
  void SettingsChanged();

  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  glm::vec3 pendingForce_{0.0f};           // newtons for the coming step
  glm::vec3 pendingVelocityChange_{0.0f};  // applied before the coming step
  float mass_ = 1;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool detectCollisions_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  internal::BodyRecord* record_ = nullptr;  // set while in a world
};

}  // namespace platform
