/*
 * Maps a running index to a level and attempt, and those to a seed, by arithmetic alone.
 */
#include "work_plan.h"

namespace torre::balance {

std::optional<WorkPlan> WorkPlan::Make(LevelRange levels, int attemptsPerLevel, std::string& why) {
  // Widened before multiplying, so a large product does not overflow int.
  const long long count = static_cast<long long>(levels.last - levels.first + 1) * attemptsPerLevel;
  if (attemptsPerLevel < 1 || count > kMaxAttempts) {
    why = std::to_string(levels.last - levels.first + 1) + " levels x " + std::to_string(attemptsPerLevel) +
          " attempts is " + std::to_string(count) + " attempts; one report plays at most " +
          std::to_string(kMaxAttempts) + " (split the levels over several reports)";
    return std::nullopt;
  }
  return WorkPlan(levels, static_cast<std::size_t>(count));
}

Task WorkPlan::At(std::size_t index) const {
  const auto levels = static_cast<std::size_t>(levelCount());
  // With levels 10 to 12, index 4 is level 11, attempt 1.
  return {levels_.first + static_cast<int>(index % levels), static_cast<int>(index / levels)};
}

std::uint64_t WorkPlan::SeedOf(std::uint64_t seed, const Task& task) {
  // Levels lie 1000003 seeds apart, more than kMaxAttempts, so neighbouring levels' seeds do not
  // overlap.
  return seed + static_cast<std::uint64_t>(task.level) * 1000003u + static_cast<std::uint64_t>(task.attempt);
}

}  // namespace torre::balance
