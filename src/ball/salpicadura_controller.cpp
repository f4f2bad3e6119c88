/*
 * Plays the object's emitter on each activation and schedules the switch-off by name, using the
 * name its operation table registers.
 */
#include "ball/salpicadura_controller.h"

#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"

namespace torre {

void SalpicaduraController::Awake() {
  ps = gameObject()->GetComponent<platform::ParticleSystem>();
}

void SalpicaduraController::OnEnable() {
  if (ps) ps->Play();
  // Runs even without an emitter, so such a splash is also switched off after kDuracion.
  Invoke("DisableGameObject", kDuracion);
}

void SalpicaduraController::DisableGameObject() {
  gameObject()->SetActive(false);
}

const platform::OperationTable& SalpicaduraController::Operations() const {
  static const platform::OperationTable table = platform::MakeOperations<SalpicaduraController>(
      {{"DisableGameObject", &SalpicaduraController::DisableGameObject}});
  return table;
}

}  // namespace torre
