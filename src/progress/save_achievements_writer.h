#pragma once
// The achievements file straight from its record, without the general object graph:
// the game writes this file after every achievement check. Its bytes are those the
// general writer makes of the record's graph, and so those of BinaryFormatter.
#include <cstdint>
#include <vector>

#include "progress/save_records.h"

namespace torre {

[[nodiscard]] std::vector<std::uint8_t> WriteAchievementsDirect(const GameAchievements& record);

}  // namespace torre
