#pragma once
// The store's icons, drawn here as coverage masks and registered as UI sprites: the
// lock of a ball not bought, the bag of the store button, the boost's bolt, the
// shield, the play sign of an advertisement, the page arrows and the page dot, and the
// bolt with a plus of the skills bar's button that buys more skills.
#include <string>

namespace torre::store_icons {

inline const std::string kLock = "icon_lock";
inline const std::string kBag = "icon_store";
inline const std::string kBolt = "icon_boost";
inline const std::string kShield = "icon_shield";
inline const std::string kPlay = "icon_ad";
inline const std::string kPrev = "icon_page_prev";
inline const std::string kNext = "icon_page_next";
inline const std::string kDot = "icon_dot";
inline const std::string kPlus = "icon_plus";
inline const std::string kBuySkills = "icon_buy_skills";

// Draws and registers the icons the first time it is called.
void Register();

}  // namespace torre::store_icons
