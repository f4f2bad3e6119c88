#pragma once
// The hash of the run's state that a recording keeps every few frames: the scene, the
// game's clock, the ball (where it is, how it moves), the tower's turn, the score, the
// run's counters and every field of the player data. Two runs that hash alike at a frame
// are, as far as play goes, in the same place.
#include <cstdint>

namespace torre::replay {

[[nodiscard]] std::uint64_t StateHash();

}  // namespace torre::replay
