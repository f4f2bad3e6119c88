/*
 * Fills the pop-up's widgets from one entry and answers the two operations called by name, passing
 * the end of a pop-up on to the component in gm. Widgets and components that are not set are
 * skipped.
 */
#include "progress/achievement_completed_controller.h"

#include <string>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace torre {

const platform::OperationTable& AchievementCompletedController::Operations() const {
  static const auto table = platform::MakeOperations<AchievementCompletedController>({
      {"PlaySound", &AchievementCompletedController::PlaySound},
      {"MostrarProximoLogro", &AchievementCompletedController::MostrarProximoLogro},
  });
  return table;
}

void AchievementCompletedController::PrepararProximoLogro(const Achievement& a) {
  if (desc) desc->text = std::string(Descripcion(a, idioma));
  if (progressAmount) progressAmount->text = ProgressAmountText(a.progreso, a.objetivo);
  if (progressPercent) progressPercent->text = ProgressPercentText(a.progreso, a.objetivo);
  // The slider takes a fraction, 1 for a completed entry whose progress equals its target; the
  // target must not be zero.
  if (slider) slider->SetValue(a.progreso / a.objetivo);
  if (stars) stars->text = std::to_string(a.estrellas);
}

void AchievementCompletedController::PlaySound() {
  if (platform::AudioSource* source = audio_coinPickup.get()) source->PlayOneShot(source->clip);
}

void AchievementCompletedController::MostrarProximoLogro() {
  // Cleared before the call below, so a trigger set during that call for the next entry is kept.
  if (anim) anim->ResetTrigger("animate");
  if (gm) gm->CallOperation("MostrarProximoLogroCompletado");
}

}  // namespace torre
