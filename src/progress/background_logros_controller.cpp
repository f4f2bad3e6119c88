/*
 * Exposes two methods by operation name: one asks gm to show its next entry, the other clears gm's
 * flag and deactivates this object.
 */
#include "progress/background_logros_controller.h"

#include "platform/core/game_object.h"

namespace torre {

const platform::OperationTable& BackgroundLogrosController::Operations() const {
  // Built on the first call and shared by all instances; it holds member pointers, not objects.
  static const auto table = platform::MakeOperations<BackgroundLogrosController>({
      {"MostrarLogrosCompletados", &BackgroundLogrosController::MostrarLogrosCompletados},
      {"TerminaMostrarLogros", &BackgroundLogrosController::TerminaMostrarLogros},
  });
  return table;
}

void BackgroundLogrosController::MostrarLogrosCompletados() {
  if (gm) gm->CallOperation("MostrarProximoLogroCompletado");
}

void BackgroundLogrosController::TerminaMostrarLogros() {
  if (gm && mostrandoLogros) *mostrandoLogros = false;
  gameObject()->SetActive(false);
}

}  // namespace torre
