// Ray casts.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/world_state.h"

namespace platform::internal {
namespace {

// Rays this long stand for "no limit": far beyond any level, still exact in floats.
constexpr float kUnlimitedRay = 1e5f;

// Keeps the nearest hit the query accepts. Bullet asks needsCollision for an object whose bounds
// the ray meets, then calls addSingleResult for hits on its shape, in no order of distance.
class NearestRayHit final : public btCollisionWorld::RayResultCallback {
 public:
  NearestRayHit(int layerMask, QueryTriggers triggers) : layerMask_(layerMask), triggers_(triggers) {
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;  // meshes are seen from outside only
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* tag = static_cast<const ObjectTag*>(object.getUserPointer());
    if (!tag) return false;
    if (tag->collider) return Accepts(*tag->collider);
    // One acceptable part lets the whole body through; addSingleResult then checks the part that
    // was really hit.
    for (const ColliderRecord* part : tag->body->parts) {
      if (Accepts(*part)) return true;
    }
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // For a compound, Bullet puts the child's index in m_triangleIndex. For a mesh it is a
    // triangle number, which PartAt ignores when the object belongs to one collider.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
    ColliderRecord* part = WorldState::PartAt(*result.m_collisionObject, child);
    // Returning the unchanged fraction keeps the earlier hit and lets Bullet go on looking for
    // nearer ones.
    if (!part || !Accepts(*part) || result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    hit = part;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return m_closestHitFraction;
  }

  ColliderRecord* hit = nullptr;
  btVector3 normal{0, 0, 0};

 private:
  [[nodiscard]] bool Accepts(const ColliderRecord& r) const {
    const int layer = r.collider->gameObject()->layer;
    // Mask 8 accepts layer 3, since 8 >> 3 is 1. The range test comes first to keep the shift
    // defined, and the cast turns -1 into 32 set bits.
    const bool onMask = layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask_) >> layer & 1u);
    return !r.limbo && onMask && (!r.trigger || triggers_ == QueryTriggers::Collide);
  }
  int layerMask_;
  QueryTriggers triggers_;
};

}  // namespace

std::optional<RaycastHit> WorldState::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                              QueryTriggers triggers) {
  const float length = glm::length(direction);
  // Zero, NaN and infinite directions end here, before the division by length. An infinite
  // maxDistance is allowed and is cut to kUnlimitedRay below.
  if (!(length > 0) || !(maxDistance > 0) || !std::isfinite(length) || !std::isfinite(glm::length(origin))) {
    return std::nullopt;
  }
  const float reach = std::min(maxDistance, kUnlimitedRay);
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction / length * reach);
  // Static colliders may have stale poses, so those near the ray are brought up to date before
  // Bullet is asked. The box spans both ends of the ray, whichever way it points.
  Focus alongRay;
  btVector3 min = from;
  btVector3 max = from;
  min.setMin(to);
  max.setMax(to);
  alongRay.Add(min, max, 0.1f);
  SyncTransforms(alongRay);
  NearestRayHit nearest(layerMask, triggers);
  world_->rayTest(from, to, nearest);
  if (!nearest.hit) return std::nullopt;
  RaycastHit hit;
  hit.point = ToGlm(from.lerp(to, nearest.m_closestHitFraction));
  hit.normal = ToGlm(nearest.normal.normalized());
  // Bullet reports a fraction of the ray: 0.25 with a reach of 8 is a distance of 2.
  hit.distance = nearest.m_closestHitFraction * reach;
  hit.collider = nearest.hit->collider;
  return hit;
}

}  // namespace platform::internal
