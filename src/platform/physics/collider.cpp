#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_state.h"

namespace platform {
namespace {

std::uint64_t nextSerial = 1;

}  // namespace

Collider::Collider() : serial_(nextSerial++) {}

Collider::~Collider() {
  // The engine disables a collider before destroying it; this covers a collider torn down some other way.
  if (record_ && PhysicsWorld::Exists()) PhysicsWorld::StateToJoin()->Leave(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  return record_ && record_->body ? record_->body->rigidbody : nullptr;
}

void Collider::OnEnable() {
  if (internal::WorldState* world = PhysicsWorld::StateToJoin()) world->Join(*this);
}

void Collider::OnDisable() {
  if (record_) PhysicsWorld::StateToJoin()->Leave(*this);
}

void Collider::ShapeChanged() {
  if (record_) PhysicsWorld::StateToJoin()->Rebuild(*this);
}

}  // namespace platform
