/*
 * Keeps one text label in step with a star count; the label is reset to 0 only when a hidden
 * counter is shown again.
 */
#include "store/estrellas_actuales_controller.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace torre {

void EstrellasActualesController::Habilitar() {
  if (gameObject()->activeSelf()) return;
  if (texto) texto->text = std::to_string(0);
  gameObject()->SetActive(true);
}

void EstrellasActualesController::Deshabilitar() {
  gameObject()->SetActive(false);
}

void EstrellasActualesController::SetCantidad(int cantidad) {
  if (texto) texto->text = std::to_string(cantidad);
}

}  // namespace torre
