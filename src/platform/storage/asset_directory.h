#pragma once
// Where the game's read-only data (the ring file) is found.
#include <filesystem>

namespace platform {

// TORRE_ASSETS when set; on the desktop, else an installed game's share/torre/assets
// beside its bin/, else the source tree's (a game run from its build directory); in a
// page, the assets packed at the root of its file system.
[[nodiscard]] std::filesystem::path AssetDirectory();

}  // namespace platform
