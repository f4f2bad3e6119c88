#pragma once
// The screens of a run, as the scene builds them: the panels, the level progress bar,
// the texts and the buttons the run controller shows, hides and writes. The run
// controller is a RunScreens (its fields keep their names there); a scene sets them
// all at once.
#include <vector>

#include "platform/core/game_object.h"

namespace platform {
class Button;
class RectTransform;
class Text;
}  // namespace platform

namespace torre {

struct RunScreens {
  platform::Ref<platform::GameObject> levelStartUI, configUI, hudUI, menuUI, textoInfoUI, tapToStartUI, completeLevelUI,
      youDiedUI;
  std::vector<platform::Ref<platform::GameObject>> disableOnStart;
  std::vector<platform::Ref<platform::GameObject>> componenetes;  // no step reads it
  platform::Ref<platform::RectTransform> progressBar;
  platform::Ref<platform::Text> currentLevelUI, nextLevelUI, finalScoreUI, completeScoreUI, winScreen_LevelUI,
      winScreen_CompleteUI, lostScreen_YouUI, lostScreen_LoseUI, tapToRestartUI, secondChanceUI, pleasewaitUI,
      bestScoreUI, tapUI, toStartUI, bonusLevelUI;
  platform::Ref<platform::Button> botonTarvoxenUI, botonSegundaChanceUI, botonConfigUI;
};

}  // namespace torre
