#pragma once
// The settings panel's icons, drawn here as coverage masks and registered as UI sprites:
// a speaker silent (crossed out), low, medium and loud (one to three sound waves), and
// a finger's drag (a dot between two arrows) for the sensitivity, and a gear for the
// button that opens the panel.
#include <array>
#include <string>

namespace torre::settings_icons {

// By index: 0 silent, 1 low, 2 medium, 3 loud.
inline const std::array<std::string, 4> kVolume{"icon_volume_0", "icon_volume_1", "icon_volume_2", "icon_volume_3"};
inline const std::string kSensitivity = "icon_sensitivity";
inline const std::string kSettings = "icon_settings";

// Draws and registers the icons the first time it is called.
void Register();

}  // namespace torre::settings_icons
