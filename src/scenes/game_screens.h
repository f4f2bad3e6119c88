#pragma once
// The screens of a run: the HUD with the level progress bar and the score, the start
// screen, the settings panel, the level-start banner, and the level-complete and lost
// screens with the second-chance offer.
#include "game/run_screens.h"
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
class LevelStarsCountUp;
class LinkNotice;
class PauseController;

// The run controller's screens of a run, with what the scene wires around them.
struct GameScreens {
  RunScreens run;
  platform::GameObject* hudCanvas = nullptr;   // parent of the floating scores
  platform::Text* score = nullptr;             // the running score, with its Score component
  platform::Text* stars = nullptr;             // the stars owned
  LinkNotice* linkNotice = nullptr;            // on the info line
  PauseController* pause = nullptr;            // on the canvas
  DragHint* dragHint = nullptr;                // on the canvas
  LevelStarsCountUp* completeStars = nullptr;  // on the level-complete screen
  platform::Image *barBackground = nullptr, *progressBarImage = nullptr, *currentLevelCircle = nullptr,
                  *nextLevelCircle = nullptr;
  SettingsPanel settings;
};

[[nodiscard]] GameScreens BuildScreens();

}  // namespace torre
