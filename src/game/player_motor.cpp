/*
 * Drives the ball's vertical speed. Saltar sets the launch, FixedUpdate shapes the fall at each
 * physics step, and Update relaunches a ball whose height has stopped changing. They work from a
 * live profile of four values that the gravity platforms swap and ResetValoresSalto restores.
 * PlayerCollision resets `tempVelocityLimit` at each bounce.
 */
#include "game/player_motor.h"

#include "game/player_collision.h"
#include "game/run_host.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace torre {

void PlayerMotor::Start() {
  // Has to run before a profile is swapped in, or the reset would restore the wrong values.
  onStartJumpVelocity = jumpVelocity;
  onStartFallVelocityLimit = fallVelocityLimit;
  onStartFallMultiplier = fallMultiplier;
  onStartFallAcceleration = fallAcceleration;
  previousPosition = transform().position();
}

void PlayerMotor::Saltar() {
  if (platform::Rigidbody* body = rb.get()) {
    // Replaces the velocity, so fall speed is discarded: a factor of 300 with a 0.02 s step
    // launches at 6.
    body->SetVelocity({0, jumpVelocity * platform::Time::fixedDeltaTime(), 0});
  }
}

void PlayerMotor::FixedUpdate() {
  platform::Rigidbody* body = rb.get();
  if (!body) return;
  if (pc && pc->isDead) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetUseGravity(false);
    return;
  }
  // Returns before the cap logic, so the cap does not grow during a boost.
  if (estaEnBoost) {
    body->SetVelocity({0, -boostFallVelocity, 0});
    return;
  }
  const glm::vec3 gravity =
      platform::PhysicsWorld::Exists() ? platform::PhysicsWorld::Current().gravity() : glm::vec3(0, -9.81f, 0);
  body->AddForce(gravity * body->mass(), platform::ForceMode::Force);
  if (tempVelocityLimit > maxFallVelocity) {
    body->SetVelocity({0, -maxFallVelocity, 0});
    return;
  }
  const float step = platform::Time::fixedDeltaTime();
  const glm::vec3 v = body->velocity();
  if (v.y > -tempVelocityLimit) {
    // With gravity -10, multiplier 2 and a 0.02 s step, this adds -0.4 per step.
    body->SetVelocity(v + glm::vec3(0, gravity.y * fallMultiplier * step, 0));
    return;
  }
  body->SetVelocity({0, -tempVelocityLimit, 0});
  // Growth compounds: a cap of 10 with acceleration 0.5 becomes 10.1 after one 0.02 s step.
  tempVelocityLimit *= 1 + fallAcceleration * step;
}

void PlayerMotor::Update() {
  if (const RunHost* host = RunHostOf(gm); host && host->Run().gameEnded) return;
  const glm::vec3 position = transform().position();
  if (position.y != previousPosition.y) {
    timeWithoutMoving = 0;
  } else {
    timeWithoutMoving += platform::Time::deltaTime();
    if (timeWithoutMoving > kStuckSeconds) {
      Saltar();
      timeWithoutMoving = 0;
    }
  }
  previousPosition = position;
}

void PlayerMotor::OnPasoPlataforma() {
  if (!estaEnModoGrav) return;
  ++plataformasEnModoGrav;
  // Passes count just while the mode is on; the last one restores the starting profile.
  if (plataformasEnModoGrav == plataformasTotalesModoGrav) {
    estaEnModoGrav = false;
    plataformasEnModoGrav = 0;
    ResetValoresSalto();
    nombrePowerup.clear();
  }
}

// Leaves the current cap alone, so a new limit takes effect at the next bounce.
void PlayerMotor::UseProfile(float jump, float limit, float multiplier, float acceleration) {
  jumpVelocity = jump;
  fallVelocityLimit = limit;
  fallMultiplier = multiplier;
  fallAcceleration = acceleration;
}

void PlayerMotor::OnPlataformaGrav() {
  UseProfile(jumpVelocityOnPG, fallVelocityLimitOnPG, fallMultiplierOnPG, fallAccelerationOnPG);
  plataformasEnModoGrav = 0;
}

void PlayerMotor::OnPlataformaAntiGrav() {
  UseProfile(jumpVelocityOnPAG, fallVelocityLimitOnPAG, fallMultiplierOnPAG, fallAccelerationOnPAG);
  plataformasEnModoGrav = 0;
}

void PlayerMotor::ResetValoresSalto() {
  UseProfile(onStartJumpVelocity, onStartFallVelocityLimit, onStartFallMultiplier, onStartFallAcceleration);
}

}  // namespace torre
