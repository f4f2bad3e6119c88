#pragma once
// The player's counters are 32-bit in the save file: past the largest value they stay
// there instead of wrapping round to a negative number (which the next save would keep).
#include <cstdint>
#include <limits>

namespace torre {

[[nodiscard]] constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

[[nodiscard]] constexpr std::int32_t SaturatingMultiply(std::int32_t a, std::int32_t b) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  if (product > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (product < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(product);
}

// Adds `amount` to the counter in place, stopping at the limit.
constexpr void CountUp(std::int32_t& counter, std::int32_t amount = 1) {
  counter = SaturatingAdd(counter, amount);
}

}  // namespace torre
