#pragma once
// The achievements screen: a full-screen list of the catalogue in nine collapsible
// sections over a dark backdrop, with its title, the completed count and a back
// button, and the trophy button on the start screen that opens it. The run controller
// fills the list when it prepares its screens.
namespace torre {

class GameManager;

// Builds the screen hidden and the start screen's button (under gm.menuUI), and sets
// the run controller's references to them and to the section and row templates.
void BuildAchievementsScreen(GameManager& gm);

}  // namespace torre
