#pragma once
// How well the built-in player plays: the command line sets it, the balance report
// states it. The defaults stand for a casual player on a phone.
#include <cstdint>

namespace torre {

struct BotSkill {
  // Seconds from seeing the ball bounce to the finger starting to move: a person's
  // simple reaction to something seen takes about a quarter of a second, a relaxed
  // player a little more.
  float reactionSeconds = 0.3f;
  // Degrees the finger may stop away from the point it aims at (evenly spread to either
  // side): a finger sliding a tower at speed comes to rest a few degrees off.
  float aimErrorDegrees = 8.0f;
  // Seeds the aim errors, so that one seed gives one run.
  std::uint64_t seed = 0;
};

}  // namespace torre
