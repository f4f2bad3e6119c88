#pragma once
// The sweep behind continuous collision: a sphere moved along a straight line, stopped
// at the first thing it touches. Bullet sweeps a sphere for every body's continuous
// collision, and casts it at each triangle of a mesh with its general convex cast (a
// GJK search per step of conservative advancement, several thousand instructions a
// triangle): the step in which the ball met a ring spent most of its time there, twice.
// Against a triangle the first touch of a sphere has a closed form, a small part of
// that cost; other shapes still go to Bullet's cast.
#include <btBulletDynamicsCommon.h>

#include <optional>

namespace platform::internal {

struct SweepHit {
  btScalar fraction = 1;                      // of the move, where the sphere first touches
  btVector3 normal{0, 0, 0};                  // unit, from the touched surface to the sphere's centre
  btVector3 point{0, 0, 0};                   // the touched point on the surface
  const btCollisionObject* object = nullptr;  // what was touched
};

// The first touch between the triangle a b c (either side) and a sphere of `radius`
// whose centre moves from `start` by `motion`: fraction 0 when they already touch and
// the sphere moves further in; nothing when it stays clear or moves away.
[[nodiscard]] std::optional<SweepHit> SweepSphereTriangle(const btVector3& start, const btVector3& motion,
                                                          btScalar radius, const btVector3& a, const btVector3& b,
                                                          const btVector3& c);

// The first object of `world` that a sphere of `radius` touches while `mover` goes from
// `from` to `to`, as Bullet's continuous collision chooses it: objects the broadphase
// filters and the dispatcher would let collide with the mover and answer with a contact
// response, and touches that stop the move by more than `allowedPenetration` along
// their normal.
[[nodiscard]] std::optional<SweepHit> SweepSphere(btCollisionWorld& world, btCollisionObject& mover, btScalar radius,
                                                  const btVector3& from, const btVector3& to,
                                                  btScalar allowedPenetration);

}  // namespace platform::internal
