#pragma once
// Inside the physics world: the Bullet objects behind colliders and bodies, how they
// are filtered, and the bookkeeping of touching pairs. Nothing here is public API.
//
// Bullet objects: a static collider or a trigger is a btCollisionObject of its own; a
// body is one btRigidBody whose shape is its single convex part itself (Bullet's
// continuous collision needs a convex shape) or else a compound of its parts. Every
// Bullet object's user pointer is the ObjectTag of its record; every shape's user
// pointer is its ColliderRecord.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/physics/bullet_shapes.h"
#include "platform/physics/collision.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/dynamics_world.h"
#include "platform/physics/focus.h"

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform

namespace platform::internal {

struct ColliderRecord;
struct BodyRecord;

// What a Bullet object's user pointer names: exactly one of the two.
struct ObjectTag {
  ColliderRecord* collider = nullptr;  // a static collider or a trigger
  BodyRecord* body = nullptr;
};

struct ColliderRecord {
  Collider* collider = nullptr;
  std::uint64_t serial = 0;
  std::uint64_t join = 0;      // which joining this is (a collider that leaves and comes back is new)
  std::size_t slot = 0;        // index in WorldState::colliders_
  BodyRecord* body = nullptr;  // the body it moves with: as a part, or a trigger riding on it
  bool trigger = false;        // as joined; a change of isTrigger joins again
  bool limbo = false;          // its object is on its way out: in no Bullet object until it leaves
  BuiltShape shape;            // built for `shapeScale`
  glm::vec3 shapeScale{1.0f};
  // Static colliders and triggers: their own Bullet object, and the world matrix it was placed from.
  std::unique_ptr<btCollisionObject> object;
  glm::mat4 placedFrom{0.0f};
  btVector3 boundsMin{0, 0, 0};  // the box around the shape, in the object's frame
  btVector3 boundsMax{0, 0, 0};
  btVector3 boundsCentre{0, 0, 0};  // and the sphere around that box
  float boundsRadius = 0;
  ObjectTag tag;

  [[nodiscard]] bool standalone() const { return !body || trigger; }
};

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;
  std::size_t slot = 0;                  // index in WorldState::bodies_
  bool leaving = false;                  // members are being re-homed: no rebuilds
  std::vector<ColliderRecord*> members;  // parts and riding triggers, in joining order
  std::vector<ColliderRecord*> parts;    // solid members with a shape; compound child i is parts[i]
  std::vector<btTransform> partPoses;    // each part's pose in the body's frame, as built
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;  // the shape of a body without parts
  std::unique_ptr<btRigidBody> body;
  btTransform offset = btTransform::getIdentity();  // Bullet pose = object pose * offset
  // The transform as this world last wrote (or took) it: anything else is a teleport by code.
  glm::vec3 writtenPosition{0.0f};
  glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  btTransform stepStart = btTransform::getIdentity();  // pose and velocity as the step began
  glm::vec3 stepStartVelocity{0.0f};
  ObjectTag tag;

  [[nodiscard]] bool dynamic() const;
};

// A pair that began touching, as it will be reported.
struct TouchEvent {
  Ref<Collider> a;  // lower serial
  Ref<Collider> b;
  std::uint64_t joinA = 0;
  std::uint64_t joinB = 0;
  bool trigger = false;
  std::vector<RawContact> contacts;
  glm::vec3 velocityA{0.0f};
  glm::vec3 velocityB{0.0f};
};

class WorldState {
 public:
  WorldState();
  ~WorldState();
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  // Membership, from the components' OnEnable/OnDisable and setters.
  void Join(Collider& collider);
  void Leave(Collider& collider);
  void Rebuild(Collider& collider);
  void Join(Rigidbody& rigidbody);
  void Leave(Rigidbody& rigidbody);
  void ApplySettings(Rigidbody& rigidbody);     // mass, gravity, constraints
  void RefreshFiltering(Rigidbody& rigidbody);  // kinematic, detectCollisions

  void Step(float dt);
  // Bodies always; static colliders where the focus says.
  void SyncTransforms(const Focus& focus);

  [[nodiscard]] glm::vec3 gravity() const;
  void SetGravity(glm::vec3 gravity);
  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  [[nodiscard]] bool Ignored(const Collider& a, const Collider& b) const;
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  [[nodiscard]] bool LayersIgnored(int layerA, int layerB) const {
    return (layersIgnored_[static_cast<std::size_t>(layerA)] >> layerB) & 1u;
  }
  [[nodiscard]] std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                  int layerMask, QueryTriggers triggers);

  // Filtering, shared by the broadphase, the narrowphase, continuous collision, the
  // trigger sweeps and the events (a pair is checked again just before it is reported).
  [[nodiscard]] bool MayTouch(const ColliderRecord& a, const ColliderRecord& b) const;
  [[nodiscard]] bool ObjectsMayTouch(const btCollisionObject& a, const btCollisionObject& b) const;
  // The collider behind a contact point or ray hit: `child` picks a compound body's part.
  [[nodiscard]] static ColliderRecord* PartAt(const btCollisionObject& object, int child);

 private:
  // Bullet objects of records (world_state.cpp).
  void Attach(ColliderRecord& record);
  void Detach(ColliderRecord& record);
  void PlaceStandalone(ColliderRecord& record, const glm::mat4& world);
  void RebuildBody(BodyRecord& body);
  void ApplyBodySettings(BodyRecord& body);
  void Readd(btCollisionObject& object);
  [[nodiscard]] btCollisionObject* BulletObjectOf(const ColliderRecord& record) const;
  [[nodiscard]] BodyRecord* NearestBody(const GameObject& object) const;
  void Rehome(ColliderRecord& record);
  void ReleaseAll();

  // Steps (world_step.cpp).
  void BeforeStep();
  [[nodiscard]] Focus AroundBodies() const;
  void SyncStandalone(ColliderRecord& record, const Focus& focus);
  void SyncBody(BodyRecord& body);
  void AfterStep();
  void CollectTouches();
  void SweepTriggers(BodyRecord& body);
  [[nodiscard]] std::vector<TouchEvent> Began();
  void Dispatch(const std::vector<TouchEvent>& events, bool triggers);
  [[nodiscard]] bool StillTouchable(const TouchEvent& event) const;
  [[nodiscard]] static Collision CollisionFor(const TouchEvent& event, bool sideA);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<DynamicsWorld> world_;
  ShapeBuilder shapes_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;  // swap-removed: no order
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::unordered_set<PairKey, PairKeyHash> ignored_;
  std::array<std::uint32_t, 32> layersIgnored_{};  // bit b of entry a: layers a and b never meet
  ContactTracker touches_;
  std::uint64_t nextJoin_ = 1;
  float stepLength_ = 0.02f;
};

}  // namespace platform::internal
