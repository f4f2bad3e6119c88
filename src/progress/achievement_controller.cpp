/*
 * Copies the row's fields into whichever widgets are set each time the row is enabled; a field
 * changed later shows only at the next enabling.
 */
#include "progress/achievement_controller.h"

#include <string>

#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/achievement_texts.h"

namespace torre {

void AchievementController::OnEnable() {
  if (descripcionObj) descripcionObj->text = descripcion;
  if (progresoCantidadObj) progresoCantidadObj->text = ProgressAmountText(progreso, objetivo);
  if (progresoPorcentajeObj) progresoPorcentajeObj->text = ProgressPercentText(progreso, objetivo);
  // 25 of 100 gives 0.25. The target starts at 0, so it must be filled in first.
  if (progresoSliderObj) progresoSliderObj->SetValue(progreso / objetivo);
  if (estrellasObj) estrellasObj->text = std::to_string(estrellas);
  if (completadoObj) completadoObj->SetActive(completado);
}

}  // namespace torre
