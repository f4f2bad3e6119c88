/*
 * Replays a pooled particle burst and switches its object off after kDuracion seconds. Enabling
 * the object and calling Mostrar directly take the same path, so particles and countdown restart
 * together.
 */
#include "ball/destruccion_controller.h"

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"

namespace torre {

void DestruccionController::Awake() {
  psr = gameObject()->GetComponent<platform::ParticleSystemRenderer>();
  if (psr) (void)psr->material();  // take the private copy now
}

void DestruccionController::OnEnable() {
  Mostrar();
}

void DestruccionController::Mostrar() {
  if (ps) {
    ps->Stop(true, platform::ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->Play();
  }
  // A hide still pending from the previous showing would cut this one short: shown again after 0.6
  // s, the burst would vanish 0.4 s later.
  CancelInvoke("DisableGameObject");
  Invoke("DisableGameObject", kDuracion);
}

void DestruccionController::SetMaterialColor(const platform::Color& color) {
  if (psr) psr->material()->color = color;
}

void DestruccionController::DisableGameObject() {
  gameObject()->SetActive(false);
}

const platform::OperationTable& DestruccionController::Operations() const {
  static const platform::OperationTable table = platform::MakeOperations<DestruccionController>(
      {{"DisableGameObject", &DestruccionController::DisableGameObject}});
  return table;
}

}  // namespace torre
