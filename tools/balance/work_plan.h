#pragma once
// Which attempts a report plays, in what order and with which seeds, without listing
// them: attempt i is worked out from i, so a long report needs no memory for its plan.
#include <cstdint>
#include <optional>
#include <string>

#include "level_range.h"

namespace torre::balance {

// The most attempts one report plays: each keeps a few numbers until the table is
// written, and more than this would be weeks of bot time anyway.
inline constexpr long long kMaxAttempts = 1'000'000;

struct Task {
  int level = 0;
  int attempt = 0;  // 0-based, within its level
};

class WorkPlan {
 public:
  // Refuses (with the reason in `why`) a plan of more than kMaxAttempts attempts.
  [[nodiscard]] static std::optional<WorkPlan> Make(LevelRange levels, int attemptsPerLevel, std::string& why);

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] int levelCount() const { return levels_.last - levels_.first + 1; }
  // Round the levels attempt by attempt, so the pace so far (and the time left) counts
  // short and long levels alike.
  [[nodiscard]] Task At(std::size_t index) const;
  // Each attempt's own seed: the same for the same level and attempt whatever the range.
  [[nodiscard]] static std::uint64_t SeedOf(std::uint64_t seed, const Task& task);

 private:
  WorkPlan(LevelRange levels, std::size_t size) : levels_(levels), size_(size) {}
  LevelRange levels_;
  std::size_t size_ = 0;
};

}  // namespace torre::balance
