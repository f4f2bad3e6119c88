#pragma once
// The --levels option: "7" or "1-60".
#include <optional>
#include <string>

namespace torre::balance {

struct LevelRange {
  int first = 1;
  int last = 1;
};

// The range, or nullopt for anything but one level or "A-B" with 1 <= A <= B <= 10000.
[[nodiscard]] std::optional<LevelRange> ParseLevelRange(const std::string& text);

}  // namespace torre::balance
