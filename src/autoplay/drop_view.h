#pragma once
// What the player sees through a ring's gap: the ring below it. A person drops the ball
// through the part of the gap that has safe ground under it, not blindly through the
// middle, so the bot looks down the same way (ray casts straight down).
#include <vector>

namespace torre {

// Where a ball dropped at one point would go.
enum class DropLanding {
  Blocked,  // the ring itself is there: no gap at this point
  Deadly,   // through the gap onto a deadly segment
  Safe,     // through the gap onto safe ground (or the finish)
  Open,     // through this gap and the next: a fall that builds a combo
};

// A point round the tower: world angle (degrees, see WorldAngleOf), distance from the
// axis, and the height of the ring the ball is above.
[[nodiscard]] DropLanding LandingAt(float angle, float radius, float ringHeight);

// Landings looked at every `step` degrees across a gap, the middle one at its middle.
struct DropProfile {
  float step = 2;
  std::vector<DropLanding> landings;  // an odd count
};

[[nodiscard]] DropProfile LookThroughGap(float gapMiddle, float radius, float ringHeight);

// The drop point, degrees from the gap's middle: of the points where a ball `halfWidth`
// degrees to each side fits the gap, the one farthest from a deadly landing (the nearer
// the middle on a tie); the middle when the ball fits nowhere.
[[nodiscard]] float ChooseDropOffset(const DropProfile& profile, float halfWidth);

}  // namespace torre
