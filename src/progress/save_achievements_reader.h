#pragma once
// The achievements file straight into its record, without the general object graph:
// the game reads this file at every achievement check.
//
// It takes the layout conforming writers emit: class records with member types, lists
// whose items are a BinaryArray or an ArraySingleObject, strings inline or referring
// back to earlier ones, any member order, forward references to objects, object ids
// with gaps. A file with anything else (other classes, records nested in members,
// boxed primitives, any fault) gets no record here: the general reader then decides,
// and gives the same record or the error with its offset.
#include <cstdint>
#include <optional>
#include <span>

#include "progress/save_records.h"

namespace torre {

// The record of an achievements file, or nullopt where the general reader must decide.
[[nodiscard]] std::optional<GameAchievements> ReadAchievementsDirect(std::span<const std::uint8_t> bytes);

}  // namespace torre
