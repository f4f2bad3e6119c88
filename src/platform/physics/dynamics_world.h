#pragma once
// Bullet's world with its continuous collision done by the sphere sweep of
// sphere_sweep.h, in Bullet's own two places: a speculative contact before the solver
// (the point ahead that the body may reach and no further) and the clamp of the move
// after it. Which bodies sweep, how far they must move and the size of their sphere
// stay Bullet's settings (setCcdMotionThreshold, setCcdSweptSphereRadius).
#include <btBulletDynamicsCommon.h>

#include <optional>

#include "platform/physics/sphere_sweep.h"

namespace platform::internal {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Speculative contacts' points lie ahead of time and are no contacts yet.
  [[nodiscard]] bool Predictive(const btPersistentManifold* manifold) const {
    return m_predictiveManifolds.findLinearSearch(const_cast<btPersistentManifold*>(manifold)) <
           m_predictiveManifolds.size();
  }

 protected:
  void createPredictiveContacts(btScalar timeStep) override;
  void integrateTransforms(btScalar timeStep) override;

 private:
  // The first touch on the body's way to `predicted`, when it moves far enough to sweep.
  [[nodiscard]] std::optional<SweepHit> Sweep(btRigidBody& body, const btTransform& predicted);
};

}  // namespace platform::internal
