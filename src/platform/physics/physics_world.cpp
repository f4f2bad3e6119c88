/*
 * Puts one physics world behind a file-level pointer that the constructor sets and the destructor
 * clears. The public calls check their arguments and pass the work to the WorldState owned here,
 * which holds the Bullet objects. Rigidbodies find that state through StateToJoin when they are
 * enabled, and a missing world gives them an error and nullptr.
 */
#include "platform/physics/physics_world.h"

#include <cassert>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/world_state.h"

namespace platform {
namespace {

PhysicsWorld* current = nullptr;
bool toldNoWorld = false;  // once per stretch of time without a world

}  // namespace

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<internal::WorldState>()) {
  assert(!current && "only one physics world at a time");
  current = this;
  // Re-arms the message in StateToJoin, so the next stretch without a world is reported again.
  toldNoWorld = false;
}

// The state goes first: every collider and body still in it lets go of it.
PhysicsWorld::~PhysicsWorld() {
  // The engine has to drop its pointer before this object dies; the check covers an Engine that is
  // already gone.
  if (Engine::Exists()) Engine::Current().RemoveSystem(this);
  state_.reset();
  current = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
  assert(current && "no physics world: create a platform::PhysicsWorld first");
  return *current;
}

bool PhysicsWorld::Exists() {
  return current != nullptr;
}

internal::WorldState* PhysicsWorld::StateToJoin() {
  if (current) return current->state_.get();
  if (!toldNoWorld) {
    toldNoWorld = true;
    Debug::LogError(
        "Physics: a collider or rigidbody was enabled without a PhysicsWorld; it does nothing. "
        "Create a platform::PhysicsWorld next to the Engine and register it with AddSystem.");
  }
  return nullptr;
}

glm::vec3 PhysicsWorld::gravity() const {
  return state_->gravity();
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  state_->SetGravity(gravity);
}

void PhysicsWorld::FixedStep(float dt) {
  // The negated test refuses NaN as well as zero and negative steps.
  if (!(dt > 0)) return;
  state_->Step(dt);
}

void PhysicsWorld::SyncTransforms() {
  // A ray cast refreshes only the surroundings of its ray; this leaves no static collider out.
  state_->SyncTransforms(internal::Focus::Everywhere());
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || a == b) {
    Debug::LogError("Physics.IgnoreCollision needs two different colliders");
    return;
  }
  // WorldState::IgnoreCollision dereferences both records unchecked.
  if (!a->record_ || !b->record_) {
    Debug::LogWarning("Physics.IgnoreCollision: '" + a->gameObject()->name + "' or '" + b->gameObject()->name +
                      "' is not in the physics world (disabled or inactive); nothing to ignore");
    return;
  }
  state_->IgnoreCollision(*a, *b, ignore);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // WorldState uses the layers as array indices and shift counts without a check of its own.
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    Debug::LogError("Physics.IgnoreLayerCollision: layers run from 0 to 31");
    return;
  }
  state_->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return state_->LayersIgnored(layerA, layerB);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider* a, const Collider* b) const {
  // Looks the pair up by serial, so colliders out of the world are valid here and simply give
  // false.
  return a && b && state_->Ignored(*a, *b);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                                QueryTriggers triggers) {
  return state_->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

}  // namespace platform
