/*
 * Holds a body's settings and queued forces, and tells the world state about changes while the
 * body is in a world. Setters store the value first, since the state reads it back from the
 * component. With no record_ the value just waits, and joining builds the Bullet body from it.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_state.h"

namespace platform {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // The engine disables a body before destroying it; this covers one torn down some other way.
  if (record_ && PhysicsWorld::Exists()) PhysicsWorld::StateToJoin()->Leave(*this);
}

void Rigidbody::SetMass(float mass) {
  // NaN fails this test too, so AddForce can divide by the mass.
  if (!(mass > 0)) {
    Debug::LogError("Rigidbody: the mass must be greater than 0");
    return;
  }
  if (mass == mass_) return;
  mass_ = mass;
  SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  if (constraints == constraints_) return;
  constraints_ = constraints;
  SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  // Kinematic decides which pairs may meet, so the body must be filtered anew; that path reapplies
  // the settings too.
  if (record_) PhysicsWorld::StateToJoin()->RefreshFiltering(*this);
}

void Rigidbody::SetDetectCollisions(bool detect) {
  if (detect == detectCollisions_) return;
  detectCollisions_ = detect;
  if (record_) PhysicsWorld::StateToJoin()->RefreshFiltering(*this);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (!record_ || isKinematic_) return;
  // The mass at the time of the call counts: with mass 2, an Acceleration of 6 queues 12 newtons
  // and an Impulse of 6 queues a velocity change of 3.
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
    case ForceMode::Impulse: pendingVelocityChange_ += force / mass_; break;
    case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
  }
}

void Rigidbody::OnEnable() {
  if (internal::WorldState* world = PhysicsWorld::StateToJoin()) world->Join(*this);
}

void Rigidbody::OnDisable() {
  // Forces queued before disabling must not act after a later enable.
  pendingForce_ = glm::vec3(0.0f);
  pendingVelocityChange_ = glm::vec3(0.0f);
  if (record_) PhysicsWorld::StateToJoin()->Leave(*this);
}

void Rigidbody::SettingsChanged() {
  if (record_) PhysicsWorld::StateToJoin()->ApplySettings(*this);
}

}  // namespace platform
