/*
 * Turns the text of a level option into a checked pair of bounds, and gives nothing at all when
 * either side is not a plain number in range.
 */
#include "level_range.h"

#include <charconv>

namespace torre::balance {
namespace {

constexpr int kMaxLevel = 10000;

std::optional<int> Level(const std::string& text) {
  int value = 0;
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: "7x" fails although from_chars reads the 7. A number too
  // big for int comes back as an error.
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxLevel) return std::nullopt;
  return value;
}

}  // namespace

std::optional<LevelRange> ParseLevelRange(const std::string& text) {
  const std::size_t dash = text.find('-');
  const auto first = Level(text.substr(0, dash));
  // A lone "7" gives 7 for both ends; "5-" leaves an empty second half, which Level refuses.
  const auto last = dash == std::string::npos ? first : Level(text.substr(dash + 1));
  if (!first || !last || *last < *first) return std::nullopt;
  return LevelRange{*first, *last};
}

}  // namespace torre::balance
