#pragma once
// The skills bar: the in-run boost and shield buttons and, on the start screen, the
// button that opens the store's skills section; the shield shown around the ball; and
// the run's star counter beside the score.
#include "store/store_screens.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace torre {

class GameManager;
class SettingsManager;
class StoreController;
class StoreSectionsController;

// Sets the skills bar's part of `screens`; the bar's buttons reach the run controller `gm`.
void BuildSkillsBar(GameManager& gm, StoreScreens& screens, platform::GameObject& ball,
                    StoreSectionsController& sections, StoreController& store, SettingsManager& sm);

}  // namespace torre
