#pragma once
// The game's 98 achievements in nine lists, as a fresh install has them: every entry at
// progress 0 and not completed. No data file supplies it; at start-up the player's file
// is merged into it (see Achievements).
#include <cstddef>

#include "progress/save_records.h"

namespace torre {

inline constexpr std::size_t kAchievementListCount = 9;

// List `list` (0 to 8, in file order: levels, jumps, platforms, consecutive platforms,
// deaths, second chances, consecutive levels, days, consecutive days), built afresh:
// new entry objects on every call.
[[nodiscard]] AchievementList CatalogueList(std::size_t list);

}  // namespace torre
