#include "platform/physics/sphere_sweep.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <algorithm>
#include <cmath>

namespace platform::internal {
namespace {

constexpr btScalar kNever = 2;  // a fraction past the end of any move
constexpr btScalar kTiny = 1e-12f;

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar length2 = ab.length2();
  if (!(length2 > 0)) return a;
  return a + ab * btClamped((p - a).dot(ab) / length2, btScalar(0), btScalar(1));
}

// The point of triangle a b c nearest to p, found by the region of the triangle's plane
// that p projects into (vertex, edge or face).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  const btVector3 ab = b - a;
  const btVector3 ac = c - a;
  const btVector3 ap = p - a;
  const btScalar d1 = ab.dot(ap);
  const btScalar d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp);
  const btScalar d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const btScalar vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp);
  const btScalar d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const btScalar sum = va + vb + vc;
  if (!(sum > kTiny)) {  // no area: the triangle is a segment, the nearest of its edges decides
    btVector3 best = ClosestOnSegment(p, a, b);
    for (const btVector3& q : {ClosestOnSegment(p, b, c), ClosestOnSegment(p, c, a)}) {
      if ((p - q).length2() < (p - best).length2()) best = q;
    }
    return best;
  }
  return a + ab * (vb / sum) + ac * (vc / sum);
}

// When a point moving from `start` by `motion` first comes within sqrt(r2) of `v`.
btScalar ReachesPoint(const btVector3& start, const btVector3& motion, btScalar r2, const btVector3& v) {
  const btVector3 m = start - v;
  const btScalar b = m.dot(motion);
  const btScalar c = m.length2() - r2;
  if (c <= 0 || b >= 0) return kNever;  // already that near, or moving away
  const btScalar a = motion.length2();
  const btScalar discriminant = b * b - a * c;
  if (discriminant < 0) return kNever;
  return (-b - std::sqrt(discriminant)) / a;
}

// The same for the inside of the edge p q (its ends are points of their own).
btScalar ReachesEdge(const btVector3& start, const btVector3& motion, btScalar r2, const btVector3& p,
                     const btVector3& q) {
  const btVector3 e = q - p;
  const btVector3 m = start - p;
  const btScalar ee = e.length2();
  const btScalar de = motion.dot(e);
  const btScalar me = m.dot(e);
  // The distance to the edge's line, squared and times ee, is a quadratic in the fraction.
  const btScalar a = motion.length2() * ee - de * de;
  const btScalar b = m.dot(motion) * ee - me * de;
  const btScalar c = (m.length2() - r2) * ee - me * me;
  // Moving along the line, already within reach of it or moving away: an end decides.
  if (!(a > 1e-9f * motion.length2() * ee) || c <= 0 || b >= 0) return kNever;
  const btScalar discriminant = b * b - a * c;
  if (discriminant < 0) return kNever;
  const btScalar t = (-b - std::sqrt(discriminant)) / a;
  const btScalar along = me + t * de;
  return along >= 0 && along <= ee ? t : kNever;
}

// Whether the whole move stays out of reach beyond one of the planes that bound the
// triangle: its own (either side) or one through an edge, square to it. Most of the
// triangles a mesh hands over are long strips of a ring's faces well away from the
// ball, and this settles them for a few products.
bool StaysClear(const btVector3& start, const btVector3& end, btScalar radius, const btVector3& a, const btVector3& b,
                const btVector3& c) {
  const btVector3 normal = (b - a).cross(c - a);
  const btScalar length = normal.length();
  if (!(length > kTiny)) return false;
  const btScalar reach = radius * length;  // distances below are times the normal's length
  const btScalar from = (start - a).dot(normal);
  const btScalar to = (end - a).dot(normal);
  if ((from > reach && to > reach) || (from < -reach && to < -reach)) return true;
  const btVector3* corners[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    const btVector3& p = *corners[i];
    const btVector3 out = (*corners[(i + 1) % 3] - p).cross(normal);  // away from the triangle
    const btScalar edgeReach = radius * out.length();
    if ((start - p).dot(out) > edgeReach && (end - p).dot(out) > edgeReach) return true;
  }
  return false;
}

// The touch at `fraction`: the normal from the nearest point of the triangle.
std::optional<SweepHit> TouchAt(btScalar fraction, const btVector3& start, const btVector3& motion, const btVector3& a,
                                const btVector3& b, const btVector3& c) {
  const btVector3 centre = start + motion * fraction;
  const btVector3 point = ClosestOnTriangle(centre, a, b, c);
  btVector3 normal = centre - point;
  const btScalar length = normal.length();
  if (length > kTiny) {
    normal /= length;
  } else {  // the centre on the triangle itself: its face, against the move
    normal = (b - a).cross(c - a);
    if (normal.length2() <= kTiny) return std::nullopt;
    normal.normalize();
    if (normal.dot(motion) > 0) normal = -normal;
  }
  if (normal.dot(motion) >= 0) return std::nullopt;  // moving away or along it: nothing stops
  SweepHit hit;
  hit.fraction = fraction;
  hit.normal = normal;
  hit.point = point;
  return hit;
}

// The shared rule of every touch: it must stop the move by more than the allowed
// penetration along its normal (a graze along a surface is no hit).
bool Stops(const SweepHit& hit, const btVector3& motion, btScalar allowedPenetration) {
  return hit.normal.dot(motion) < -allowedPenetration;
}

// The triangles of a mesh the sweep's box reaches, the nearest touch among them; all in
// the mesh's own frame.
class TriangleSweep final : public btTriangleCallback {
 public:
  TriangleSweep(const btVector3& start, const btVector3& motion, btScalar radius, btScalar allowedPenetration)
      : start_(start), motion_(motion), radius_(radius), allowed_(allowedPenetration) {}
  void processTriangle(btVector3* triangle, int, int) override {
    const auto hit = SweepSphereTriangle(start_, motion_, radius_, triangle[0], triangle[1], triangle[2]);
    if (hit && Stops(*hit, motion_, allowed_) && (!nearest || hit->fraction < nearest->fraction)) nearest = hit;
  }
  std::optional<SweepHit> nearest;

 private:
  btVector3 start_;
  btVector3 motion_;
  btScalar radius_;
  btScalar allowed_;
};

// The nearest touch of Bullet's own cast, for shapes other than meshes.
class ConvexSweep final : public btCollisionWorld::ConvexResultCallback {
 public:
  ConvexSweep(const btVector3& motion, btScalar allowedPenetration) : motion_(motion), allowed_(allowedPenetration) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    SweepHit hit;
    hit.fraction = result.m_hitFraction;
    hit.normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hit.point = result.m_hitPointLocal;
    if (!Stops(hit, motion_, allowed_) || result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    nearest = hit;
    return m_closestHitFraction;
  }
  std::optional<SweepHit> nearest;

 private:
  btVector3 motion_;
  btScalar allowed_;
};

// Walks the broadphase along the move, as Bullet's own sweep does, and tests each object
// it reaches that the mover may touch.
class SphereSweep final : public btBroadphaseRayCallback {
 public:
  SphereSweep(btCollisionWorld& world, btCollisionObject& mover, btScalar radius, const btVector3& from,
              const btVector3& to, btScalar allowedPenetration)
      : world_(world), mover_(mover), sphere_(radius), from_(from), to_(to), allowed_(allowedPenetration) {
    const btVector3 move = to - from;
    const btVector3 direction = move.fuzzyZero() ? btVector3(0, 0, 0) : move.normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = direction.dot(move);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (nearest && nearest->fraction == 0) return false;  // nothing comes sooner
    auto& other = *static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!MayTouch(other)) return true;
    const btCollisionShape* shape = other.getCollisionShape();
    const std::optional<SweepHit> hit = shape->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE
                                            ? Mesh(other, static_cast<const btScaledBvhTriangleMeshShape&>(*shape))
                                            : Convex(other);
    if (hit && (!nearest || hit->fraction < nearest->fraction)) {
      nearest = hit;
      nearest->object = &other;
    }
    return true;
  }

  std::optional<SweepHit> nearest;

 private:
  // As Bullet's continuous collision filters: the collision groups, the world's pair
  // filter, the dispatcher's collide and respond checks.
  [[nodiscard]] bool MayTouch(btCollisionObject& other) const {
    if (&other == &mover_) return false;
    btBroadphaseProxy* mine = mover_.getBroadphaseHandle();
    btBroadphaseProxy* theirs = other.getBroadphaseHandle();
    if (!(mine->m_collisionFilterGroup & theirs->m_collisionFilterMask) ||
        !(theirs->m_collisionFilterGroup & mine->m_collisionFilterMask)) {
      return false;
    }
    btOverlappingPairCache* pairs = world_.getPairCache();
    if (pairs->getOverlapFilterCallback() && !pairs->needsBroadphaseCollision(theirs, mine)) return false;
    btDispatcher* dispatcher = world_.getDispatcher();
    return dispatcher->needsCollision(&mover_, &other) && dispatcher->needsResponse(&mover_, &other);
  }

  [[nodiscard]] std::optional<SweepHit> Mesh(const btCollisionObject& other,
                                             const btScaledBvhTriangleMeshShape& shape) const {
    const btTransform& pose = other.getWorldTransform();
    const btVector3 start = pose.invXform(from_);
    const btVector3 motion = pose.getBasis().transpose() * (to_ - from_);
    const btScalar radius = sphere_.getRadius();
    const btVector3 reach(radius, radius, radius);
    btVector3 min = start;
    btVector3 max = start;
    min.setMin(start + motion);
    max.setMax(start + motion);
    TriangleSweep triangles(start, motion, radius, allowed_);
    shape.processAllTriangles(&triangles, min - reach, max + reach);
    if (!triangles.nearest) return std::nullopt;
    SweepHit hit = *triangles.nearest;
    hit.normal = pose.getBasis() * hit.normal;
    hit.point = pose * hit.point;
    return hit;
  }

  [[nodiscard]] std::optional<SweepHit> Convex(btCollisionObject& other) const {
    ConvexSweep sweep(to_ - from_, allowed_);
    btCollisionWorld::objectQuerySingle(&sphere_, btTransform(btQuaternion::getIdentity(), from_),
                                        btTransform(btQuaternion::getIdentity(), to_), &other,
                                        other.getCollisionShape(), other.getWorldTransform(), sweep, 0);
    return sweep.nearest;
  }

  btCollisionWorld& world_;
  btCollisionObject& mover_;
  btSphereShape sphere_;
  btVector3 from_;
  btVector3 to_;
  btScalar allowed_;
};

}  // namespace

std::optional<SweepHit> SweepSphereTriangle(const btVector3& start, const btVector3& motion, btScalar radius,
                                            const btVector3& a, const btVector3& b, const btVector3& c) {
  if (StaysClear(start, start + motion, radius, a, b, c)) return std::nullopt;
  const btScalar r2 = radius * radius;
  if ((start - ClosestOnTriangle(start, a, b, c)).length2() <= r2) return TouchAt(0, start, motion, a, b, c);
  if (!(motion.length2() > 0)) return std::nullopt;
  // Nothing of the triangle comes within reach before its plane does: where the sphere
  // reaches the plane over the face, that is the first touch.
  btVector3 normal = (b - a).cross(c - a);
  const btScalar area = normal.length();
  if (area > kTiny) {
    normal /= area;
    btScalar height = (start - a).dot(normal);
    const btVector3 up = height < 0 ? -normal : normal;  // towards the sphere's side
    height = std::abs(height);
    const btScalar approach = -motion.dot(up);
    if (height >= radius) {
      if (approach <= 0) return std::nullopt;
      const btScalar fraction = (height - radius) / approach;
      if (fraction > 1) return std::nullopt;
      const btVector3 point = start + motion * fraction - up * radius;
      const bool inside = (b - a).cross(point - a).dot(normal) >= 0 && (c - b).cross(point - b).dot(normal) >= 0 &&
                          (a - c).cross(point - c).dot(normal) >= 0;
      if (inside) {
        SweepHit hit;
        hit.fraction = fraction;
        hit.normal = up;
        hit.point = point;
        return hit;
      }
    }
  }
  // Otherwise an edge or a corner is touched first.
  btScalar first = kNever;
  const btVector3* corners[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    const btVector3& p = *corners[i];
    const btVector3& q = *corners[(i + 1) % 3];
    first = std::min({first, ReachesEdge(start, motion, r2, p, q), ReachesPoint(start, motion, r2, p)});
  }
  if (first > 1) return std::nullopt;
  return TouchAt(first, start, motion, a, b, c);
}

std::optional<SweepHit> SweepSphere(btCollisionWorld& world, btCollisionObject& mover, btScalar radius,
                                    const btVector3& from, const btVector3& to, btScalar allowedPenetration) {
  SphereSweep sweep(world, mover, radius, from, to, allowedPenetration);
  const btVector3 reach(radius, radius, radius);
  world.getBroadphase()->rayTest(from, to, sweep, -reach, reach);
  return sweep.nearest;
}

}  // namespace platform::internal
