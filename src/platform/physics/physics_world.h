#pragma once
// The physics world (Bullet, single precision): the engine system that steps the
// bodies once per fixed step and then reports what began touching.
//
// One step: bring Bullet up to date with the transforms (static colliders follow their
// objects, code-written body poses teleport, kinematic bodies follow) -> Bullet step ->
// transforms follow the dynamic bodies -> events. The engine runs every FixedUpdate
// before the step, so a frame reads FixedUpdate -> step -> events.
//
// Events: OnTriggerEnter for every pair that began touching in this step, then
// OnCollisionEnter, each in the creation order of the colliders, to both sides. Each
// side's callback goes to the components of the collider's object and, when the
// collider is part of a body on an ancestor, also of the body's object. A pair whose
// collider left the world (or stopped detecting) before its turn is not reported.
// "Began touching" means: touching in this step, not in the previous one; a collider
// that leaves the world and comes back while touching begins anew. Bullet finds
// contacts where the step starts, so a landing is reported in the step after the one
// that brought the ball down onto the surface (continuous collision stops it there).
//
// Which pairs meet: two colliders of one body never; two static colliders never;
// solid against solid needs a dynamic (non-kinematic) body on one side; a trigger meets
// anything with a body on one side, kinematic bodies included. A fast body also enters
// every trigger it passed through within one step, however thin.
//
// Runners create one next to the Engine and register it with Engine::AddSystem.
// Colliders and bodies enabled while no world exists log an error and do nothing.
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <optional>

#include "platform/core/engine.h"
#include "platform/physics/collision.h"

namespace platform {

class Collider;
class Rigidbody;
namespace internal {
class WorldState;
}

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  [[nodiscard]] static PhysicsWorld& Current();
  [[nodiscard]] static bool Exists();

  static constexpr int allLayers = -1;
  // Surfaces closer than this count as touching.
  static constexpr float contactDistance = 0.01f;

  [[nodiscard]] glm::vec3 gravity() const;
  void SetGravity(glm::vec3 gravity);  // default (0, -9.81, 0)

  void FixedStep(float dt) override;
  // Brings Bullet up to date with transforms now; steps and ray casts do it themselves.
  void SyncTransforms();

  // Contacts and triggers between the two colliders stop (a touching pair ends) or may
  // start again. Ignoring lasts while both stay in the world: disabling, deactivating or
  // destroying either one ends it.
  void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  [[nodiscard]] bool GetIgnoreCollision(const Collider* a, const Collider* b) const;
  // Whether colliders on two layers (0..31, the objects' `layer`) meet at all; all do
  // unless told otherwise. Ray casts are not affected (they take a layer mask).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  [[nodiscard]] bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // The nearest collider on a layer in `layerMask` (bit 1 << layer, layers 0 to 31) along
  // the ray, within maxDistance. A ray that starts inside a collider does not hit that
  // collider; mesh triangles are hit from their outer side only.
  [[nodiscard]] std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                                  int layerMask = allLayers,
                                                  QueryTriggers triggers = QueryTriggers::Ignore);

 private:
  friend class Collider;
  friend class Rigidbody;
  // The current world's state for a component joining it; without a world, an error
  // (logged once until a world exists again) and nullptr.
  [[nodiscard]] static internal::WorldState* StateToJoin();
  std::unique_ptr<internal::WorldState> state_;
};

}  // namespace platform
