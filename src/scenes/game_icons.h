#pragma once
// The play screens' icons, drawn as coverage masks and registered as UI sprites: a
// round disc (the splash's ball, round buttons and backdrops), a five-pointed star
// beside the star count, a circling arrow on the revive button and a thin ring, the
// revive button's countdown, a play triangle to resume a paused run, and a game pad
// (its body, and its cross and buttons drawn over it) on the link to the maker's other game.
#include <string>

namespace torre::game_icons {

inline const std::string kDisc = "icon_disc";
inline const std::string kStar = "icon_star";
inline const std::string kRevive = "icon_revive";
inline const std::string kRing = "icon_ring";
inline const std::string kPlay = "icon_play";
inline const std::string kGamePad = "icon_game_pad";
inline const std::string kGamePadMarks = "icon_game_pad_marks";

// Draws and registers the icons the first time it is called.
void Register();

}  // namespace torre::game_icons
