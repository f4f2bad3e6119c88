#pragma once
// The screens of a run, as the scene builds them: the panels, the level progress bar,
// the texts and the buttons the run controller shows, hides and writes. The run
// controller is a RunScreens (its fields keep their names there); a scene sets them
// all at once.
#include <vector>

#include "platform/core/game_object.h"
#include "shared/wiring.h"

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
      winScreen_CompleteUI, winScreen_NextLevelUI, winScreen_ChallengesUI, lostScreen_YouUI, lostScreen_LoseUI,
      tapToRestartUI, secondChanceUI, pleasewaitUI, bestScoreUI, tapUI, toStartUI, bonusLevelUI;
  platform::Ref<platform::Button> botonTarvoxenUI, botonSegundaChanceUI, botonConfigUI;
};

// Every screen of a run but componenetes, which no step reads.
inline constexpr auto kRunScreensWiring = std::make_tuple(
    wiring::Set("levelStartUI", &RunScreens::levelStartUI), wiring::Set("configUI", &RunScreens::configUI),
    wiring::Set("hudUI", &RunScreens::hudUI), wiring::Set("menuUI", &RunScreens::menuUI),
    wiring::Set("textoInfoUI", &RunScreens::textoInfoUI), wiring::Set("tapToStartUI", &RunScreens::tapToStartUI),
    wiring::Set("completeLevelUI", &RunScreens::completeLevelUI), wiring::Set("youDiedUI", &RunScreens::youDiedUI),
    wiring::Set("disableOnStart", &RunScreens::disableOnStart), wiring::Set("progressBar", &RunScreens::progressBar),
    wiring::Set("currentLevelUI", &RunScreens::currentLevelUI), wiring::Set("nextLevelUI", &RunScreens::nextLevelUI),
    wiring::Set("finalScoreUI", &RunScreens::finalScoreUI),
    wiring::Set("completeScoreUI", &RunScreens::completeScoreUI),
    wiring::Set("winScreen_LevelUI", &RunScreens::winScreen_LevelUI),
    wiring::Set("winScreen_CompleteUI", &RunScreens::winScreen_CompleteUI),
    wiring::Set("winScreen_NextLevelUI", &RunScreens::winScreen_NextLevelUI),
    wiring::Set("winScreen_ChallengesUI", &RunScreens::winScreen_ChallengesUI),
    wiring::Set("lostScreen_YouUI", &RunScreens::lostScreen_YouUI),
    wiring::Set("lostScreen_LoseUI", &RunScreens::lostScreen_LoseUI),
    wiring::Set("tapToRestartUI", &RunScreens::tapToRestartUI),
    wiring::Set("secondChanceUI", &RunScreens::secondChanceUI), wiring::Set("pleasewaitUI", &RunScreens::pleasewaitUI),
    wiring::Set("bestScoreUI", &RunScreens::bestScoreUI), wiring::Set("tapUI", &RunScreens::tapUI),
    wiring::Set("toStartUI", &RunScreens::toStartUI), wiring::Set("bonusLevelUI", &RunScreens::bonusLevelUI),
    wiring::Set("botonTarvoxenUI", &RunScreens::botonTarvoxenUI),
    wiring::Set("botonSegundaChanceUI", &RunScreens::botonSegundaChanceUI),
    wiring::Set("botonConfigUI", &RunScreens::botonConfigUI));

}  // namespace torre
