// The run controller's part in the achievements: the check's results on the start
// screen, and the completion pop-ups that take the touches while they show.
#include <string>

#include "game/game_manager.h"
#include "localisation/strings.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "progress/achievement_completed_controller.h"
#include "progress/achievements_manager.h"

namespace torre {

void GameManager::MostrarProximoLogroCompletado() {
  if (am && !am->completados.empty()) {
    if (achievementCompletedUI) achievementCompletedUI->SetActive(true);
    // The entry stays alive in the catalogue while the queue lets go of it.
    const std::shared_ptr<Achievement> next = am->completados.front();
    MostrarLogroCompletadoEnUI(*next);
  } else if (mostrandoLogros) {
    if (achievementCompletedUI) achievementCompletedUI->SetActive(false);
    if (hudUI_BackgroundLogros_animator) hudUI_BackgroundLogros_animator->SetTrigger("fadeOut");
  }
}

void GameManager::MostrarLogroCompletadoEnUI(const Achievement& a) {
  if (achievementCompletedUI) {
    if (auto* popUp = achievementCompletedUI->GetComponent<AchievementCompletedController>()) {
      popUp->idioma = idioma;
      popUp->PrepararProximoLogro(a);
    }
    if (auto* animator = achievementCompletedUI->GetComponent<platform::Animator>()) animator->SetTrigger("animate");
  }
  if (am && !am->completados.empty()) am->completados.erase(am->completados.begin());
}

void GameManager::ResetAnimacionLogroCompletado() {
  if (!achievementCompletedUI) return;
  if (auto* animator = achievementCompletedUI->GetComponent<platform::Animator>()) animator->SetTrigger("reset");
}

// Every touch that began skips one pop-up, wherever it lands: the pop-ups cover the
// screen's buttons.
void GameManager::SkipAchievementPopUps() {
  for (const platform::Touch& touch : platform::Input::touches()) {
    if (touch.phase != platform::TouchPhase::Began) continue;
    ResetAnimacionLogroCompletado();
    MostrarProximoLogroCompletado();
  }
}

void GameManager::WriteAchievementTexts() {
  if (progresoAchievementsUI && am) {
    progresoAchievementsUI->text = std::to_string(am->logrosCompletados) + "/" + std::to_string(am->totalLogros);
  }
  if (achievementsTitleUI) achievementsTitleUI->text = Strings::ACHIEVEMENTS_TITLE_UI;
  if (achievementsTapToSkipUI) achievementsTapToSkipUI->text = "> " + Strings::TAP_TO_SKIP_UI + " <";
}

void GameManager::StartAchievementPopUps() {
  if (!am || am->completados.empty()) return;
  mostrandoLogros = true;
  if (hudUI_BackgroundLogros) hudUI_BackgroundLogros->SetActive(true);
  if (hudUI_BackgroundLogros_animator) hudUI_BackgroundLogros_animator->SetTrigger("fadeIn");
}

}  // namespace torre
