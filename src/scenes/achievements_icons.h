#pragma once
// The achievements screen's icons, drawn as coverage masks and registered as UI
// sprites: a trophy for the start screen's button, a back arrow, the sections' arrow
// (pointing down: a section opens by turning it half round) and the completed mark's
// tick. Rewards show the play screens' star (game_icons).
#include <string>

namespace torre::achievements_icons {

inline const std::string kTrophy = "icon_trophy";
inline const std::string kBack = "icon_back";
inline const std::string kArrow = "icon_section_arrow";
inline const std::string kTick = "icon_tick";

// Draws and registers the icons the first time it is called.
void Register();

}  // namespace torre::achievements_icons
