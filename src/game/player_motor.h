#pragma once
// The bounce's feel: launches the ball when asked, shapes every fall with extra gravity
// and a growing fall-speed cap, and lifts a ball that has stopped moving.
#include <glm/glm.hpp>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Rigidbody;
}

namespace torre {

class PlayerCollision;

class PlayerMotor : public platform::Component {
 public:
  // The live jump profile.
  float jumpVelocity = 0;       // launch factor: the jump speed is this times the fixed step
  float fallVelocityLimit = 0;  // the cap each bounce starts from
  float boostFallVelocity = 0;  // constant fall speed during a boost
  float fallMultiplier = 0;     // extra gravity below the cap
  float fallAcceleration = 0;   // growth of the cap per second at the cap
  float tempVelocityLimit = 0;  // the current cap
  float maxFallVelocity = 0;    // ceiling of the cap
  glm::vec3 previousPosition{0.0f};
  float timeWithoutMoving = 0;
  int plataformasTotalesModoGrav = 0;
  std::string nombrePowerup;
  int plataformasEnModoGrav = 0;
  // The gravity-platform and anti-gravity-platform profiles.
  float jumpVelocityOnPG = 0, fallVelocityLimitOnPG = 0, fallMultiplierOnPG = 0, fallAccelerationOnPG = 0;
  float jumpVelocityOnPAG = 0, fallVelocityLimitOnPAG = 0, fallMultiplierOnPAG = 0, fallAccelerationOnPAG = 0;
  // The live profile as it was on the first frame.
  float onStartJumpVelocity = 0, onStartFallVelocityLimit = 0, onStartFallMultiplier = 0, onStartFallAcceleration = 0;
  bool estaEnBoost = false;
  bool estaEnModoGrav = false;
  platform::Ref<platform::Rigidbody> rb;
  platform::Ref<PlayerCollision> pc;
  platform::Ref<platform::Component> gm;  // the run controller, a RunHost
  bool bloquearCaida = false;             // unused

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void Saltar();
  void OnPasoPlataforma();
  void OnPlataformaGrav();
  void OnPlataformaAntiGrav();
  void ResetValoresSalto();

  // A stuck ball is launched once its height has not changed for longer than this.
  static constexpr float kStuckSeconds = 0.5f;

 private:
  void UseProfile(float jump, float limit, float multiplier, float acceleration);
};

}  // namespace torre
