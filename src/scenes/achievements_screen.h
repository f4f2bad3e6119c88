#pragma once
// The achievements screen: a full-screen list of the catalogue in nine collapsible
// sections over a dark backdrop, with its title, the completed count and a back
// button, and the trophy button on the start screen that opens it. The run controller
// fills the list when it prepares its screens.
#include "progress/achievement_screens.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace torre {

// Builds the screen hidden and the start screen's button (under `menu`), and sets the
// screen's part of `screens`: them, their texts and the section and row templates.
void BuildAchievementsScreen(AchievementScreens& screens, platform::GameObject& menu);

}  // namespace torre
