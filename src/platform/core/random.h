#pragma once
// The one source of random draws for the whole game, seedable (--seed) so that a
// run can be replayed exactly. Main thread only.
#include <cstdint>

namespace platform {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  // A float in [0, 1].
  [[nodiscard]] static float value();
  // A float in [min, max] (inclusive), as designers expect of a range slider.
  [[nodiscard]] static float Range(float min, float max);
  // An int in [min, max) (max exclusive); returns min when max <= min.
  [[nodiscard]] static int Range(int min, int max);
};

}  // namespace platform
