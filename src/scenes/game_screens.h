#pragma once
// The screens of a run: the HUD with the level progress bar and the score, the start
// screen, the settings panel, the level-start banner, and the level-complete and lost
// screens with the second-chance offer.
#include "platform/core/game_object.h"
#include "scenes/settings_panel.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace torre {

class DragHint;
class GameManager;
class LevelStarsCountUp;
class LinkNotice;
class Orbit;
class PauseController;

struct Screens {
  platform::GameObject* hudCanvas = nullptr;  // parent of the floating scores
  platform::Text* score = nullptr;            // the running score, with its Score component
  platform::GameObject *levelStart = nullptr, *config = nullptr, *hud = nullptr, *menu = nullptr, *info = nullptr,
                       *tapToStart = nullptr, *complete = nullptr, *died = nullptr;
  LinkNotice* linkNotice = nullptr;            // on the info line
  PauseController* pause = nullptr;            // on the canvas
  DragHint* dragHint = nullptr;                // on the canvas
  LevelStarsCountUp* completeStars = nullptr;  // on the level-complete screen
  platform::GameObject* pauseOverlay = nullptr;
  platform::RectTransform* progressBar = nullptr;
  platform::Image *barBackground = nullptr, *progressBarImage = nullptr, *currentLevelCircle = nullptr,
                  *nextLevelCircle = nullptr;
  platform::Text *currentLevel = nullptr, *nextLevel = nullptr, *finalScore = nullptr, *completeScore = nullptr,
                 *winLevel = nullptr, *winComplete = nullptr, *lostYou = nullptr, *lostLose = nullptr,
                 *tapToRestart = nullptr, *secondChance = nullptr, *pleaseWait = nullptr, *bestScore = nullptr,
                 *tap = nullptr, *toStart = nullptr, *bonusLevel = nullptr, *stars = nullptr;
  platform::Button *tarvoxen = nullptr, *secondChanceButton = nullptr, *configButton = nullptr;
  SettingsPanel settings;

  // Every panel, text and button the run controller uses, set into its fields.
  void WireInto(GameManager& gm, Orbit& rotation) const;
};

[[nodiscard]] Screens BuildScreens();

}  // namespace torre
