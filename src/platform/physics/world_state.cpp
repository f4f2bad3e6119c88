#include "platform/physics/world_state.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace platform::internal {
namespace {

// Bullet's compound child filter is a global: it consults whichever world exists.
const WorldState* compoundFilterWorld = nullptr;

// Bullet passes no context to this callback, hence the global world. The user pointers are the
// records that Attach stores on the shapes; a shape without one is let through.
bool CompoundChildrenMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ra = static_cast<const ColliderRecord*>(a->getUserPointer());
  const auto* rb = static_cast<const ColliderRecord*>(b->getUserPointer());
  if (!compoundFilterWorld || !ra || !rb) return true;
  return compoundFilterWorld->MayTouch(*ra, *rb);
}

// Decides every broadphase pair, so filtered pairs never reach the narrowphase; Bullet's
// continuous collision asks it too, so an ignored segment does not stop a fast ball.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const WorldState& state) : state_(state) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return state_.ObjectsMayTouch(*static_cast<const btCollisionObject*>(a->m_clientObject),
                                  *static_cast<const btCollisionObject*>(b->m_clientObject));
  }

 private:
  const WorldState& state_;
};

// Bullet's pools of contact manifolds and collision algorithms: by default 4,096 of
// each, 4.4 MB written at start for a world where one ball meets a few segments at a
// time. A pool that runs out hands out ordinary allocations, so these are no limits.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;

}  // namespace

bool BodyRecord::dynamic() const {
  return !rigidbody->isKinematic();
}

WorldState::WorldState()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      filter_(std::make_unique<PairFilter>(*this)),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(
          std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get())) {
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Static colliders are placed (and their bounds updated) only when their objects move.
  world_->setForceUpdateAllAabbs(false);
  compoundFilterWorld = this;
  gCompoundChildShapePairCallback = CompoundChildrenMayTouch;
  InstallEdgeCorrection();
}

WorldState::~WorldState() {
  // Components may outlive the world, so their record pointers are cleared while the records still
  // exist. The callbacks reset below are process-wide and must not outlast this state.
  ReleaseAll();
  compoundFilterWorld = nullptr;
  gCompoundChildShapePairCallback = nullptr;
  gContactAddedCallback = nullptr;
}

glm::vec3 WorldState::gravity() const {
  return ToGlm(world_->getGravity());
}

void WorldState::SetGravity(glm::vec3 gravity) {
  world_->setGravity(ToBullet(gravity));
}

// ---- Filtering ----------------------------------------------------------------

bool WorldState::MayTouch(const ColliderRecord& a, const ColliderRecord& b) const {
  // A record in limbo is still listed, but its object is inactive or being destroyed.
  if (&a == &b || a.limbo || b.limbo) return false;
  const BodyRecord* ba = a.body;
  const BodyRecord* bb = b.body;
  if (ba == bb) return false;  // two static colliders, or two colliders of one body
  if ((ba && !ba->rigidbody->detectCollisions()) || (bb && !bb->rigidbody->detectCollisions())) return false;
  // Solid against solid needs a body that physics moves; triggers also see kinematic bodies.
  if (!a.trigger && !b.trigger && !(ba && ba->dynamic()) && !(bb && bb->dynamic())) return false;
  // The mask keeps the layer within 0 to 31 whatever the object holds: 33 becomes 1.
  const int la = a.collider->gameObject()->layer & 31;
  const int lb = b.collider->gameObject()->layer & 31;
  if (LayersIgnored(la, lb)) return false;
  return ignored_.empty() || !ignored_.contains(KeyOf(a.serial, b.serial));
}

// The table is kept symmetric, so a lookup works in either order: ignoring layers 2 and 5 sets bit
// 5 in row 2 and bit 2 in row 5. Both layers must be within 0 to 31.
void WorldState::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  const auto a = static_cast<std::size_t>(layerA);
  const auto b = static_cast<std::size_t>(layerB);
  if (ignore) {
    layersIgnored_[a] |= 1u << b;
    layersIgnored_[b] |= 1u << a;
  } else {
    layersIgnored_[a] &= ~(1u << b);
    layersIgnored_[b] &= ~(1u << a);
  }
}

// Answers for whole objects: one pair of parts that may meet is enough to keep the Bullet pair.
// Within a compound, CompoundChildrenMayTouch then sorts out the single children. A body without
// solid parts has nothing to offer and meets nothing.
bool WorldState::ObjectsMayTouch(const btCollisionObject& a, const btCollisionObject& b) const {
  const auto* ta = static_cast<const ObjectTag*>(a.getUserPointer());
  const auto* tb = static_cast<const ObjectTag*>(b.getUserPointer());
  if (!ta || !tb) return false;
  if (ta->collider && tb->collider) return MayTouch(*ta->collider, *tb->collider);  // the common case
  // Gives a lone collider the form of a list of one, so the loops below serve both kinds of
  // object.
  auto parts = [](const ObjectTag& t) {
    return t.collider ? std::span<ColliderRecord* const>(&t.collider, 1)
                      : std::span<ColliderRecord* const>(t.body->parts);
  };
  for (const ColliderRecord* pa : parts(*ta)) {
    for (const ColliderRecord* pb : parts(*tb)) {
      if (MayTouch(*pa, *pb)) return true;
    }
  }
  return false;
}

// Maps a Bullet object and child index to a collider. The index works because RebuildBody adds
// compound children in the order of parts; reordering one without the other would report the wrong
// collider.
ColliderRecord* WorldState::PartAt(const btCollisionObject& object, int child) {
  const auto* tag = static_cast<const ObjectTag*>(object.getUserPointer());
  if (!tag) return nullptr;
  if (tag->collider) return tag->collider;
  const BodyRecord& body = *tag->body;
  // Without a compound the body has one convex part or none, and the child index means nothing.
  if (!body.compound) return body.parts.empty() ? nullptr : body.parts.front();
  if (child < 0 || child >= static_cast<int>(body.parts.size())) return nullptr;
  return body.parts[static_cast<std::size_t>(child)];
}

void WorldState::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  const ColliderRecord* ra = a.record_;
  const ColliderRecord* rb = b.record_;
  const PairKey key = KeyOf(ra->serial, rb->serial);
  btCollisionObject* oa = BulletObjectOf(*ra);
  btCollisionObject* ob = BulletObjectOf(*rb);
  if (ignore) {
    // A pair that is already ignored has no touch or Bullet pair left to end.
    if (!ignored_.insert(key).second) return;
    touches_.Forget(key);
    // Drop the Bullet pair (and its contact points) unless other parts of the two still meet.
    if (oa && ob && oa != ob && !ObjectsMayTouch(*oa, *ob)) {
      broadphase_->getOverlappingPairCache()->removeOverlappingPair(oa->getBroadphaseHandle(),
                                                                    ob->getBroadphaseHandle(), dispatcher_.get());
    }
  } else if (ignored_.erase(key) && oa && ob && oa != ob) {
    Readd(*oa);  // the broadphase finds the pair again only for an object it (re)inserts
  }
}

bool WorldState::Ignored(const Collider& a, const Collider& b) const {
  return ignored_.contains(KeyOf(a.serial(), b.serial()));
}

// ---- Membership -----------------------------------------------------------------

BodyRecord* WorldState::NearestBody(const GameObject& object) const {
  // Only an object that holds a body in this world can answer, and there are few bodies:
  // looking them up spares a component search on every ancestor of every collider.
  const auto holdsBody = [this](const GameObject* node) {
    return std::any_of(bodies_.begin(), bodies_.end(),
                       [node](const auto& body) { return body->rigidbody->gameObject() == node; });
  };
  for (const Transform* node = &object.transform(); node; node = node->parent()) {
    if (!holdsBody(node->gameObject())) continue;
    const auto* rigidbody = node->gameObject()->GetComponent<Rigidbody>();
    // A leaving body is passed over, so that Leave can hand its colliders to the next body further
    // up.
    if (rigidbody && rigidbody->record_ && !rigidbody->record_->leaving) return rigidbody->record_;
  }
  return nullptr;
}

// Gives the object that stands for this collider in Bullet: its own, or its body's when it is a
// solid part. Null means it has no geometry or is in limbo.
btCollisionObject* WorldState::BulletObjectOf(const ColliderRecord& record) const {
  if (record.object) return record.object.get();
  if (record.body && !record.trigger && record.shape.shape) return record.body->body.get();
  return nullptr;
}

void WorldState::Join(Collider& collider) {
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  record->serial = collider.serial();
  record->join = nextJoin_++;
  record->slot = colliders_.size();
  // The tag and the shape's user pointer hold the record's address. It stays valid when colliders_
  // grows or is reordered, because the vector stores owning pointers and not the records.
  record->tag.collider = record.get();
  record->trigger = collider.isTrigger();
  record->body = NearestBody(*collider.gameObject());
  collider.record_ = record.get();
  ColliderRecord& r = *record;
  colliders_.push_back(std::move(record));
  Attach(r);
}

void WorldState::Leave(Collider& collider) {
  ColliderRecord* record = collider.record_;
  Detach(*record);
  touches_.Forget(record->serial);
  // Ignoring ends with membership, so the pair does not stay ignored if the collider joins again.
  std::erase_if(ignored_, [s = record->serial](const PairKey& k) { return k.lo == s || k.hi == s; });
  collider.record_ = nullptr;
  const std::size_t slot = record->slot;
  // Fills the gap with the last record instead of shifting the rest: leaving slot 1 of 4 moves
  // slot 3 to 1. If the leaving record is itself last, the move onto itself changes nothing and
  // pop_back frees it.
  colliders_[slot] = std::move(colliders_.back());
  colliders_[slot]->slot = slot;
  colliders_.pop_back();
}

void WorldState::Rebuild(Collider& collider) {
  ColliderRecord& record = *collider.record_;
  // Detach must still see the old trigger flag, since that tells it whether the body's shape
  // contains this collider.
  Detach(record);
  if (record.trigger != collider.isTrigger()) {
    record.trigger = collider.isTrigger();
    touches_.Forget(record.serial);  // a solid contact is no trigger passage, and back
  }
  Attach(record);
}

void WorldState::Attach(ColliderRecord& record) {
  const GameObject& object = *record.collider->gameObject();
  if (!object.activeInHierarchy() || object.isDestroying()) {
    record.limbo = true;  // it leaves the world in its own OnDisable, soon
    record.body = nullptr;
    return;
  }
  record.limbo = false;
  if (record.body) record.body->members.push_back(&record);
  const glm::mat4& world = object.transform().localToWorldMatrix();
  record.shapeScale = ScaleOf(world);
  record.shape = shapes_.Build(record.collider->shape(), record.shapeScale);
  if (record.shape.shape) record.shape.shape->setUserPointer(&record);
  if (!record.standalone()) {
    RebuildBody(*record.body);
    return;
  }
  if (!record.shape.shape) return;  // no geometry: in the world, touching nothing
  auto bullet = std::make_unique<btCollisionObject>();
  bullet->setCollisionShape(record.shape.shape.get());
  bullet->setUserPointer(&record.tag);
  const bool riding = record.body != nullptr;
  const bool mesh = record.shape.tree != nullptr;
  bullet->setCollisionFlags((riding ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT) |
                            (record.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0) |
                            (mesh ? btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : 0));
  // A static object never needs Bullet's bounds update; a riding trigger meets static ones.
  bullet->forceActivationState(riding ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  record.object = std::move(bullet);
  record.shape.shape->getAabb(record.shape.offset, record.boundsMin, record.boundsMax);
  record.boundsCentre = (record.boundsMin + record.boundsMax) * 0.5f;
  record.boundsRadius = ((record.boundsMax - record.boundsMin) * 0.5f).length();
  PlaceStandalone(record, world);
  world_->addCollisionObject(record.object.get(), kGroup, kMask);
}

// Takes the collider out of Bullet but leaves record.body set, so that Rebuild can attach it to
// the same body again. Rehome replaces it.
void WorldState::Detach(ColliderRecord& record) {
  if (record.object) {
    world_->removeCollisionObject(record.object.get());
    record.object.reset();
  }
  if (BodyRecord* body = record.body) {
    // Erased first, so the rebuild below no longer finds this part.
    std::erase(body->members, &record);
    if (!record.trigger) RebuildBody(*body);  // before the part's shape goes
  }
  record.shape = {};
}

void WorldState::PlaceStandalone(ColliderRecord& record, const glm::mat4& world) {
  const Transform& t = record.collider->transform();
  // Position comes from the matrix's last column, rotation from the transform, since the matrix
  // axes also contain scale.
  record.object->setWorldTransform(ToBullet(glm::vec3(world[3]), t.rotation()) * record.shape.offset);
  record.placedFrom = world;
}

void WorldState::Rehome(ColliderRecord& record) {
  // Must run while record.body is still the old body, which has to give up the part.
  Detach(record);
  record.body = NearestBody(*record.collider->gameObject());
  touches_.Forget(record.serial);  // with another body it is another pair
  Attach(record);
}

void WorldState::Join(Rigidbody& rigidbody) {
  auto record = std::make_unique<BodyRecord>();
  record->rigidbody = &rigidbody;
  record->slot = bodies_.size();
  record->tag.body = record.get();
  // NearestBody recognises a body by its entry in bodies_ and this pointer, so both are set before
  // the colliders below are asked.
  rigidbody.record_ = record.get();
  BodyRecord& body = *record;
  bodies_.push_back(std::move(record));
  RebuildBody(body);
  // Colliders below that now have this body as their nearest one become its members.
  for (Collider* collider : rigidbody.gameObject()->GetComponentsInChildren<Collider>()) {
    // A collider without a record has not joined; it will find this body in its own Join. One that
    // has a nearer body keeps it.
    ColliderRecord* r = collider->record_;
    if (r && r->body != &body && NearestBody(*collider->gameObject()) == &body) Rehome(*r);
  }
}

void WorldState::Leave(Rigidbody& rigidbody) {
  BodyRecord* body = rigidbody.record_;
  // From now on NearestBody skips this body and RebuildBody returns at once, so re-homing its
  // members cannot put it back into Bullet.
  body->leaving = true;
  // Out of Bullet first: re-homing frees the parts' shapes, which the body still holds.
  world_->removeRigidBody(body->body.get());
  // A copy, because Rehome erases from the member list while this loop runs.
  const std::vector<ColliderRecord*> members = body->members;
  for (ColliderRecord* member : members) Rehome(*member);
  rigidbody.record_ = nullptr;
  const std::size_t slot = body->slot;
  bodies_[slot] = std::move(bodies_.back());
  bodies_[slot]->slot = slot;
  bodies_.pop_back();
}

// Gathers the solid members into one shape and puts the body back into Bullet at its object's
// current pose. It serves the first build as well as later changes of parts or filtering. With no
// solid part the body uses the empty shape, so it still moves but touches nothing. A leaving body
// is left alone.
void WorldState::RebuildBody(BodyRecord& b) {
  if (b.leaving) return;
  const Transform& t = b.rigidbody->transform();
  const btTransform objectPose = PoseOf(t);
  const btTransform toBody = objectPose.inverse();
  b.parts.clear();
  b.partPoses.clear();
  for (ColliderRecord* m : b.members) {
    if (m->trigger || !m->shape.shape) continue;
    b.parts.push_back(m);
    // The part's pose as seen from the body's object. Without rotation or offset, a body at x = 10
    // and a collider at x = 13 give 3.
    b.partPoses.push_back(toBody * PoseOf(m->collider->transform()) * m->shape.offset);
  }
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = &b.empty;
  b.offset.setIdentity();
  // A single convex part is used directly, as Bullet's continuous collision works on convex shapes
  // and not on compounds. The Bullet body then sits at the part's pose, and b.offset holds the way
  // there from the object. In the compound case the part poses are in the children and the offset
  // stays identity.
  if (b.parts.size() == 1 && b.parts.front()->shape.shape->isConvex()) {
    shape = b.parts.front()->shape.shape.get();
    b.offset = b.partPoses.front();
  } else if (!b.parts.empty()) {
    compound = std::make_unique<btCompoundShape>();
    for (std::size_t i = 0; i < b.parts.size(); ++i)
      compound->addChildShape(b.partPoses[i], b.parts[i]->shape.shape.get());
    shape = compound.get();
  }
  if (b.body) {
    // Bullet's pairs and contacts were made for the old shape and go with the removal.
    world_->removeRigidBody(b.body.get());
    b.body->setCollisionShape(shape);
  } else {
    // Mass 1 lasts only until ApplyBodySettings below.
    b.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, shape));
    b.body->setUserPointer(&b.tag);
    b.body->setActivationState(DISABLE_DEACTIVATION);  // one ball: sleeping saves nothing
  }
  b.compound = std::move(compound);  // the old compound goes only after Bullet let go of it
  const btTransform pose = objectPose * b.offset;
  b.body->setWorldTransform(pose);
  // Bullet works out a kinematic body's velocity from the difference between these two transforms;
  // setting both keeps a rebuild from counting as motion.
  b.body->setInterpolationWorldTransform(pose);
  b.writtenPosition = t.position();
  b.writtenRotation = t.rotation();
  // Comes before adding, because Bullet sorts bodies into moving and static or kinematic ones as
  // they are added.
  ApplyBodySettings(b);
  world_->addRigidBody(b.body.get(), kGroup, kMask);
}

// Copies the component's settings into the Bullet body. It does not re-add the body, so a change
// that affects filtering, such as kinematic, goes through RefreshFiltering instead.
void WorldState::ApplyBodySettings(BodyRecord& b) {
  const Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  const bool kinematic = rb.isKinematic();
  int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  btVector3 inertia(0, 0, 0);
  btCollisionShape* shape = body.getCollisionShape();
  // Zero inertia means to Bullet that torque cannot turn the body, which is what remains for
  // kinematic bodies and for the empty shape.
  if (!kinematic && shape != &b.empty) shape->calculateLocalInertia(rb.mass(), inertia);
  body.setMassProps(kinematic ? 0 : rb.mass(), inertia);
  body.updateInertiaTensor();
  const RigidbodyConstraints c = rb.constraints();
  using RC = RigidbodyConstraints;
  // A factor of 0 cancels motion on that axis: FreezePositionY alone gives the linear factors (1,
  // 0, 1).
  auto free = [c](RC flag) { return HasAll(c, flag) ? 0.0f : 1.0f; };
  body.setLinearFactor({free(RC::FreezePositionX), free(RC::FreezePositionY), free(RC::FreezePositionZ)});
  body.setAngularFactor({free(RC::FreezeRotationX), free(RC::FreezeRotationY), free(RC::FreezeRotationZ)});
  if (rb.useGravity() && !kinematic) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(world_->getGravity());
  } else {
    // The flag keeps Bullet from handing the world's gravity back to this body when it is added or
    // when the world's gravity changes.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  // Continuous collision: a sweep of a sphere a little smaller than the body, whenever it
  // moves more than half its size in one step.
  const float inner = b.parts.size() == 1 && !b.compound ? b.parts.front()->shape.innerRadius : 0;
  body.setCcdMotionThreshold(inner * 0.5f);
  body.setCcdSweptSphereRadius(inner * 0.8f);
}

void WorldState::ApplySettings(Rigidbody& rigidbody) {
  if (BodyRecord* b = rigidbody.record_) ApplyBodySettings(*b);
}

void WorldState::RefreshFiltering(Rigidbody& rigidbody) {
  BodyRecord* b = rigidbody.record_;
  if (!b) return;
  RebuildBody(*b);  // re-adds the body, so the broadphase asks the filter again
  // The rebuild re-adds only the body itself; triggers riding on it have their own objects and
  // need the same treatment.
  for (ColliderRecord* m : b->members) {
    if (m->object) Readd(*m->object);
    // With detection off, old touches are forgotten, so contacts begin anew when it is switched on
    // again.
    if (!rigidbody.detectCollisions()) touches_.Forget(m->serial);
  }
}

// Removal drops the object's pairs and their contact points, and insertion makes the broadphase
// put its overlaps to PairFilter again. Shape, pose and settings stay as they are.
void WorldState::Readd(btCollisionObject& object) {
  if (auto* body = btRigidBody::upcast(&object)) {
    world_->removeRigidBody(body);
    world_->addRigidBody(body, kGroup, kMask);
  } else {
    world_->removeCollisionObject(&object);
    world_->addCollisionObject(&object, kGroup, kMask);
  }
}

void WorldState::ReleaseAll() {
  for (auto& body : bodies_) {
    world_->removeRigidBody(body->body.get());
    // With a null record, a component's later OnDisable or destructor finds nothing to leave.
    body->rigidbody->record_ = nullptr;
  }
  for (auto& record : colliders_) {
    if (record->object) world_->removeCollisionObject(record->object.get());
    record->collider->record_ = nullptr;
  }
  // Bodies go first, because their compounds point at shapes that the collider records hold.
  bodies_.clear();
  colliders_.clear();
}

}  // namespace platform::internal
