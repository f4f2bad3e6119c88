/*
 * Reduces the attempts on one level to one table row, and reads such attempts from JSON lines.
 * SummariseLevel makes a single pass that counts outcomes and collects times, then derives the
 * ratios, using Percentile and StarsPerHour. Ratios are worked out only when their divisor is
 * above zero.
 */
#include "level_stats.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>
#include <stdexcept>

namespace torre::balance {

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank: the smallest value with at least `fraction` of them at or below it.
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
  // For 12 values and 0.9 the rank is 10.8 rounded up, the 11th smallest. The clamp keeps a
  // fraction of 0 or above 1 inside the list.
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

std::optional<double> StarsPerHour(long long stars, double seconds) {
  // Written as a negation so that a NaN is turned away along with zero and negatives.
  if (!(seconds > 0)) return std::nullopt;
  return static_cast<double>(stars) * 3600.0 / seconds;
}

LevelRow SummariseLevel(int level, const std::vector<AttemptResult>& attempts, int failed) {
  LevelRow row;
  row.level = level;
  row.failed = failed;
  std::vector<double> seconds;
  long long stars = 0;
  long long ringsReached = 0;
  for (const AttemptResult& a : attempts) {
    if (a.level != level) continue;
    // Set before the abandoned check, so a level with only abandoned attempts still has its kind.
    row.kind = a.kind;
    if (a.outcome == "abandoned") {
      ++row.abandoned;
      continue;
    }
    ++row.attempts;
    const bool dead = a.outcome == "dead";
    row.completions += a.outcome == "complete";
    row.secondChances += a.secondChance;
    // An attempt that used its second chance and then died counts as two deaths.
    row.deaths += (dead ? 1 : 0) + (a.secondChance ? 1 : 0);
    // The ring it died on was reached but not passed: 4 passed and dead makes 5 reached.
    ringsReached += std::min(a.passed, a.total) + (dead ? 1 : 0);
    if (dead) {
      const auto ring = static_cast<std::size_t>(std::max(a.passed, 0));
      // Grown only as far as the furthest death, so the list can be shorter than the tower.
      if (row.deathsByRing.size() <= ring) row.deathsByRing.resize(ring + 1, 0);
      ++row.deathsByRing[ring];
    }
    seconds.push_back(a.seconds);
    stars += a.coinStars;
  }
  if (row.completions > 0) row.attemptsToComplete = static_cast<double>(row.attempts) / row.completions;
  if (ringsReached > 0) row.deathsPerRing = static_cast<double>(row.deaths) / static_cast<double>(ringsReached);
  const double played = std::accumulate(seconds.begin(), seconds.end(), 0.0);
  if (!seconds.empty()) row.meanSeconds = played / static_cast<double>(seconds.size());
  row.p90Seconds = Percentile(seconds, 0.9);
  row.coinStarsPerHour = StarsPerHour(stars, played);
  return row;
}

AttemptResult ParseAttemptLine(const std::string& line) {
  try {
    const auto json = nlohmann::json::parse(line);
    AttemptResult a;
    a.level = json.at("level").get<int>();
    a.kind = json.at("kind").get<std::string>();
    a.outcome = json.at("outcome").get<std::string>();
    a.passed = json.at("passed").get<int>();
    a.total = json.at("total").get<int>();
    a.secondChance = json.at("secondChance").get<bool>();
    a.seconds = json.at("seconds").get<double>();
    a.coinStars = json.at("coinStars").get<int>();
    return a;
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error("not an attempt line (" + std::string(e.what()) + "): " + line);
  }
}

}  // namespace torre::balance
