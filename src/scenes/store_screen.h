#pragma once
// The store screen: five pages of nine balls that the finger swipes between, the skills
// section, the message line, the stars-for-an-advertisement button with its
// confirmation, and the start screen's store button. Also the skills bar of the start
// screen and the run, the shield around the ball and the run's star counter.
#include "store/store_screens.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace torre {

class GameManager;
class PlayerAnimation;
class SettingsManager;

// Builds everything hidden where it starts hidden and gives back the store's screens
// (all but the start screen's star count, estrellasUI, which the run's screens hold);
// `ball` carries the shield, `playerForma` is the ball's model holder (see
// ball_models.h), `look` is the ball's bounce-animation picker. Call after the run's
// screens are built (it hangs its buttons on gm.menuUI and its counters on gm.hudUI) and
// after the ball pictures are made (an item whose picture is missing shows none).
[[nodiscard]] StoreScreens BuildStoreScreen(GameManager& gm, platform::GameObject& ball,
                                            platform::GameObject& playerForma, PlayerAnimation& look,
                                            SettingsManager& sm);

}  // namespace torre
