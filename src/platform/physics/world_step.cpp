// One physics step: Bullet brought up to date with the scene, the Bullet step, the
// scene brought up to date with Bullet, then the pairs that began touching.
#include <algorithm>
#include <exception>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_state.h"

namespace platform::internal {
namespace {

[[nodiscard]] bool Near(const btTransform& a, const btTransform& b) {
  constexpr float kTolerance = 1e-5f;
  return (a.getOrigin() - b.getOrigin()).length2() <= kTolerance * kTolerance &&
         std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1) <= kTolerance;
}

// Every trigger the body's shape passes through while sweeping from one pose to another.
class TriggerSweep final : public btCollisionWorld::ConvexResultCallback {
 public:
  TriggerSweep(const WorldState& state, const ColliderRecord& part) : state_(state), part_(part) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* tag =
        static_cast<const ObjectTag*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    return tag && tag->collider && tag->collider->trigger && state_.MayTouch(part_, *tag->collider);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
    hits.push_back(static_cast<const ObjectTag*>(result.m_hitCollisionObject->getUserPointer())->collider);
    return m_closestHitFraction;  // stays 1: keep collecting
  }
  std::vector<ColliderRecord*> hits;

 private:
  const WorldState& state_;
  const ColliderRecord& part_;
};

// Calls `deliver` on every component of the object, as callbacks do: a failing one is
// logged and the rest still hear of it.
template <class F>
void DeliverTo(GameObject* object, F&& deliver) {
  std::vector<Ref<Component>> receivers;
  receivers.reserve(object->components().size());
  for (const auto& c : object->components()) receivers.emplace_back(c.get());
  for (const Ref<Component>& ref : receivers) {
    Component* c = ref.get();
    if (!c || !c->gameObject()->activeInHierarchy()) continue;
    try {
      deliver(*c);
    } catch (const std::exception& e) {
      Debug::LogException(e.what());
    } catch (...) {
      Debug::LogException("unknown exception");
    }
  }
}

}  // namespace

void WorldState::Step(float dt) {
  stepLength_ = dt;
  BeforeStep();
  world_->stepSimulation(dt, 0);
  AfterStep();
}

void WorldState::SyncTransforms(const Focus& focus) {
  for (auto& body : bodies_) SyncBody(*body);
  for (auto& record : colliders_) {
    if (record->object) SyncStandalone(*record, focus);
  }
}

// What the bodies may reach in the coming step, with room to spare for contact margins:
// every segment in it is placed again at each step the tower turns.
Focus WorldState::AroundBodies() const {
  constexpr float kMargin = 0.25f;
  Focus focus;
  btVector3 min;
  btVector3 max;
  for (const auto& record : bodies_) {
    const btRigidBody& body = *record->body;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), min, max);
    if (record->dynamic()) {
      const Rigidbody& rb = *record->rigidbody;
      const btVector3 accel = body.getGravity() + ToBullet(rb.pendingForce_) * body.getInvMass();
      const btVector3 move = (ToBullet(rb.velocity_ + rb.pendingVelocityChange_) + accel * stepLength_) * stepLength_;
      min.setMin(min + move);
      max.setMax(max + move);
    }
    focus.Add(min, max, kMargin);
  }
  for (const auto& record : colliders_) {  // triggers riding on bodies
    if (record->object && record->body) {
      record->object->getCollisionShape()->getAabb(record->object->getWorldTransform(), min, max);
      focus.Add(min, max, kMargin);
    }
  }
  return focus;
}

void WorldState::SyncStandalone(ColliderRecord& record, const Focus& focus) {
  const Transform& t = record.collider->transform();
  const glm::mat4& world = t.localToWorldMatrix();
  if (world == record.placedFrom) return;
  if (!record.body && !focus.everywhere()) {
    // Out of focus both where it is and where Bullet last saw it: it can wait. Where it
    // is: first the sphere around it, which is quick, then its box as turned, which is
    // tight for a flat ring turning about the tower (in focus only near its height).
    const btBroadphaseProxy& seen = *record.object->getBroadphaseHandle();
    if (!focus.Covers(seen.m_aabbMin, seen.m_aabbMax)) {
      const btVector3 centre = ToBullet(glm::vec3(world[3]) + t.rotation() * ToGlm(record.boundsCentre));
      const btVector3 reach(record.boundsRadius, record.boundsRadius, record.boundsRadius);
      if (!focus.Covers(centre - reach, centre + reach)) return;
      btVector3 min;
      btVector3 max;
      btTransformAabb(record.boundsMin, record.boundsMax, 0, ToBullet(glm::vec3(world[3]), t.rotation()), min, max);
      if (!focus.Covers(min, max)) return;
    }
  }
  if (!SameScale(ScaleOf(world), record.shapeScale)) {
    Detach(record);  // a new size is a new shape
    Attach(record);
    return;
  }
  PlaceStandalone(record, world);
  world_->updateSingleAabb(record.object.get());
}

void WorldState::SyncBody(BodyRecord& b) {
  // A part that was rescaled or moved against its body makes a new body shape.
  bool rebuild = false;
  bool resized = false;
  const Transform& t = b.rigidbody->transform();
  for (std::size_t i = 0; i < b.parts.size() && !rebuild; ++i) {
    ColliderRecord& part = *b.parts[i];
    const Transform& pt = part.collider->transform();
    if (&pt != &t && !Near(b.partPoses[i], PoseOf(t).inverse() * PoseOf(pt) * part.shape.offset)) {
      rebuild = true;
      break;
    }
    const glm::vec3 scale = ScaleOf(pt.localToWorldMatrix());
    if (SameScale(scale, part.shapeScale)) continue;
    // The body's own sphere changing size (the ball squashing as it bounces) is resized
    // where it is: a new shape takes the body out of Bullet and back, and with it every
    // contact it has.
    if (b.parts.size() == 1 && !b.compound && ShapeBuilder::Resize(part.shape, part.collider->shape(), scale)) {
      part.shapeScale = scale;
      resized = true;
    } else {
      rebuild = true;
    }
  }
  if (rebuild) {
    for (ColliderRecord* part : std::vector<ColliderRecord*>(b.parts)) {
      Detach(*part);
      Attach(*part);
    }
    return;  // the rebuilt body took its pose from the transform
  }
  if (resized) ApplyBodySettings(b);  // its inertia and continuous collision go with its size
  if (!b.dynamic()) {
    b.body->setWorldTransform(PoseOf(t) * b.offset);  // Bullet derives its velocity from the move
  } else if (t.position() != b.writtenPosition || t.rotation() != b.writtenRotation) {
    const btTransform pose = PoseOf(t) * b.offset;  // written by code: a teleport
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.writtenPosition = t.position();
    b.writtenRotation = t.rotation();
  } else if (!resized) {
    return;
  }
  world_->updateSingleAabb(b.body.get());
}

void WorldState::BeforeStep() {
  for (auto& body : bodies_) SyncBody(*body);
  for (auto& record : colliders_) {
    if (record->object && record->body) SyncStandalone(*record, Focus::Everywhere());
  }
  const Focus focus = AroundBodies();
  for (auto& record : colliders_) {
    if (record->object && !record->body) SyncStandalone(*record, focus);
  }
  for (auto& record : bodies_) {
    BodyRecord& b = *record;
    Rigidbody& rb = *b.rigidbody;
    if (b.dynamic()) {
      btRigidBody& body = *b.body;
      const glm::vec3 linear = (rb.velocity_ + rb.pendingVelocityChange_) * ToGlm(body.getLinearFactor());
      body.setLinearVelocity(ToBullet(linear));
      body.setAngularVelocity(ToBullet(rb.angularVelocity_) * body.getAngularFactor());
      body.applyCentralForce(ToBullet(rb.pendingForce_));
      b.stepStart = body.getWorldTransform();
      b.stepStartVelocity = linear;
    }
    rb.pendingForce_ = glm::vec3(0.0f);
    rb.pendingVelocityChange_ = glm::vec3(0.0f);
  }
}

namespace {
constexpr btScalar kRestSpeed = 1e-3f;  // units per second
constexpr btScalar kRestDrift = 1e-4f;  // units per step
}  // namespace

void WorldState::AfterStep() {
  for (auto& record : bodies_) {
    BodyRecord& b = *record;
    if (!b.dynamic()) continue;
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    // A body that has come to rest on something is put exactly at rest: the contact
    // solver would otherwise keep it creeping by millionths of a unit, and game code
    // that waits for a ball to stop (to lift it out of a stuck spot) would never see it.
    const btVector3 drift = body.getWorldTransform().getOrigin() - b.stepStart.getOrigin();
    if (body.getLinearVelocity().length2() < kRestSpeed * kRestSpeed && drift.length2() < kRestDrift * kRestDrift) {
      btTransform still = body.getWorldTransform();
      still.setOrigin(b.stepStart.getOrigin());
      body.setWorldTransform(still);
      body.setLinearVelocity(btVector3(0, 0, 0));
    }
    rb.velocity_ = ToGlm(body.getLinearVelocity());
    rb.angularVelocity_ = ToGlm(body.getAngularVelocity());
    const btTransform& pose = body.getWorldTransform();
    Transform& t = rb.transform();
    const btTransform objectPose = pose * b.offset.inverse();
    // Only what moved is written: a frozen rotation stays exactly as authored.
    if (pose.getOrigin() != b.stepStart.getOrigin()) t.SetPosition(ToGlm(objectPose.getOrigin()));
    if (pose.getBasis() != b.stepStart.getBasis()) t.SetRotation(ToGlm(objectPose.getRotation()));
    b.writtenPosition = t.position();
    b.writtenRotation = t.rotation();
  }
  CollectTouches();
  const std::vector<TouchEvent> events = Began();
  Dispatch(events, true);
  Dispatch(events, false);
}

void WorldState::CollectTouches() {
  touches_.Begin();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0 || world_->Predictive(m)) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() > PhysicsWorld::contactDistance) continue;
      ColliderRecord* a = PartAt(*m->getBody0(), p.m_index0);
      ColliderRecord* b = PartAt(*m->getBody1(), p.m_index1);
      if (!a || !b || !MayTouch(*a, *b)) continue;
      touches_.AddPoint(*a, *b, ToGlm(p.getPositionWorldOnA()), ToGlm(p.getPositionWorldOnB()),
                        ToGlm(p.m_normalWorldOnB), p.getDistance());
    }
  }
  for (auto& body : bodies_) {
    if (body->dynamic()) SweepTriggers(*body);
  }
}

// Bullet's continuous collision passes through triggers (they have no response), and
// a fast body can cross a thin one between two steps: sweep the step's motion for them.
void WorldState::SweepTriggers(BodyRecord& b) {
  if (b.compound || b.parts.empty()) return;
  const btRigidBody& body = *b.body;
  btTransform to = body.getWorldTransform();
  to.setBasis(b.stepStart.getBasis());
  if ((to.getOrigin() - b.stepStart.getOrigin()).length2() <= body.getCcdSquareMotionThreshold()) return;
  TriggerSweep sweep(*this, *b.parts.front());
  world_->convexSweepTest(static_cast<const btConvexShape*>(body.getCollisionShape()), b.stepStart, to, sweep);
  for (ColliderRecord* trigger : sweep.hits) touches_.AddCrossing(*b.parts.front(), *trigger);
}

std::vector<TouchEvent> WorldState::Began() {
  std::vector<TouchEvent> events;
  for (BeganTouching& pair : touches_.End()) {
    auto velocity = [](const ColliderRecord& r) {
      if (!r.body) return glm::vec3(0.0f);
      return r.body->dynamic() ? r.body->stepStartVelocity : ToGlm(r.body->body->getLinearVelocity());
    };
    TouchEvent& e = events.emplace_back();
    e.a = pair.a->collider;
    e.b = pair.b->collider;
    e.joinA = pair.a->join;
    e.joinB = pair.b->join;
    e.trigger = pair.a->trigger || pair.b->trigger;
    e.contacts = std::move(pair.contacts);
    e.velocityA = velocity(*pair.a);
    e.velocityB = velocity(*pair.b);
  }
  return events;
}

bool WorldState::StillTouchable(const TouchEvent& e) const {
  const Collider* a = e.a.get();
  const Collider* b = e.b.get();
  return a && b && a->record_ && b->record_ && a->record_->join == e.joinA && b->record_->join == e.joinB &&
         MayTouch(*a->record_, *b->record_);
}

Collision WorldState::CollisionFor(const TouchEvent& e, bool sideA) {
  Collider* self = sideA ? e.a.get() : e.b.get();
  Collider* other = sideA ? e.b.get() : e.a.get();
  Collision c;
  c.collider = other;
  c.gameObject = other->gameObject();
  c.rigidbody = other->attachedRigidbody();
  c.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  c.contacts.reserve(e.contacts.size());
  for (const RawContact& raw : e.contacts) {
    c.contacts.push_back(
        {sideA ? raw.onB : raw.onA, sideA ? raw.normalOnB : -raw.normalOnB, raw.distance, self, other});
  }
  return c;
}

void WorldState::Dispatch(const std::vector<TouchEvent>& events, bool triggers) {
  for (const TouchEvent& e : events) {
    if (e.trigger != triggers) continue;
    for (const bool sideA : {true, false}) {
      // An earlier callback may have taken either collider out of the world.
      if (!StillTouchable(e)) break;
      Collider& self = *(sideA ? e.a.get() : e.b.get());
      Collider& other = *(sideA ? e.b.get() : e.a.get());
      GameObject* own = self.gameObject();
      Rigidbody* body = self.attachedRigidbody();
      GameObject* bodyObject = body && body->gameObject() != own ? body->gameObject() : nullptr;
      const Ref<GameObject> bodyRef = bodyObject;
      if (triggers) {
        const Ref<Collider> otherRef = &other;
        auto deliver = [&otherRef](Component& c) {
          if (Collider* o = otherRef.get()) c.OnTriggerEnter(*o);
        };
        DeliverTo(own, deliver);
        if (GameObject* o = bodyRef.get()) DeliverTo(o, deliver);
      } else {
        const Collision collision = CollisionFor(e, sideA);
        auto deliver = [&collision](Component& c) { c.OnCollisionEnter(collision); };
        DeliverTo(own, deliver);
        if (GameObject* o = bodyRef.get()) DeliverTo(o, deliver);
      }
    }
  }
}

}  // namespace platform::internal
