/*
 * Switches a counter's object on and off and writes whole numbers into its text, which also serves
 * as the counter's state.
 */
#include "ball/duracion_pg_controller.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace torre {

void DuracionPGController::Habilitar(int valorInicial) {
  if (gameObject()->activeInHierarchy()) return;
  gameObject()->SetActive(true);
  if (texto) texto->text = std::to_string(valorInicial);
}

void DuracionPGController::Deshabilitar() {
  gameObject()->SetActive(false);
}

void DuracionPGController::SetCantidad(int cantidad) {
  // Once the text reads "0", SetCantidad(5) changes nothing until Habilitar, called while hidden,
  // writes a new start value.
  if (!texto || texto->text == "0") return;
  texto->text = std::to_string(cantidad);
}

}  // namespace torre
