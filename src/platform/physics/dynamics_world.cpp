#include "platform/physics/dynamics_world.h"

namespace platform::internal {

std::optional<SweepHit> DynamicsWorld::Sweep(btRigidBody& body, const btTransform& predicted) {
  const btVector3& from = body.getWorldTransform().getOrigin();
  const btScalar threshold = body.getCcdSquareMotionThreshold();
  if (!getDispatchInfo().m_useContinuous || threshold == 0 || !body.getCollisionShape()->isConvex() ||
      (predicted.getOrigin() - from).length2() <= threshold) {
    return std::nullopt;
  }
  auto hit = SweepSphere(*this, body, body.getCcdSweptSphereRadius(), from, predicted.getOrigin(),
                         getDispatchInfo().m_allowedCcdPenetration);
  if (hit && hit->fraction >= 1) return std::nullopt;  // touching only at the end: next step's contact
  return hit;
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  releasePredictiveContacts();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& body = *m_nonStaticRigidBodies[i];
    body.setHitFraction(1);
    if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
    btTransform predicted;
    body.predictIntegratedTransform(timeStep, predicted);
    const std::optional<SweepHit> hit = Sweep(body, predicted);
    if (!hit) continue;
    // The body's origin may go this far along the normal before the sphere touches.
    const btVector3& origin = body.getWorldTransform().getOrigin();
    const btVector3 travel = (predicted.getOrigin() - origin) * hit->fraction;
    const btVector3 reached = origin + travel;
    btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, hit->object);
    m_predictiveManifolds.push_back(manifold);
    const btManifoldPoint point(btVector3(0, 0, 0), hit->object->getWorldTransform().invXform(reached), hit->normal,
                                travel.dot(-hit->normal));
    btManifoldPoint& added = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
    added.m_combinedRestitution = 0;
    added.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, hit->object);
    added.m_positionWorldOnA = origin;
    added.m_positionWorldOnB = reached;
  }
}

// Speculative restitution (an option of Bullet's that this world never turns on) is
// left out.
void DynamicsWorld::integrateTransforms(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& body = *m_nonStaticRigidBodies[i];
    body.setHitFraction(1);
    if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
    btTransform predicted;
    body.predictIntegratedTransform(timeStep, predicted);
    if (const std::optional<SweepHit> hit = Sweep(body, predicted)) {
      // Only as far as the touch; the contact itself is found and answered next step.
      body.predictIntegratedTransform(timeStep * hit->fraction, predicted);
      body.setHitFraction(0);
    }
    body.proceedToTransform(predicted);
  }
}

}  // namespace platform::internal
