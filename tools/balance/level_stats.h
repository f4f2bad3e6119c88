#pragma once
// The balance report's figures for one level, from the attempts the bot played on it.
#include <optional>
#include <string>
#include <vector>

namespace torre::balance {

// One attempt as the game reported it (its JSON line).
struct AttemptResult {
  int level = 0;
  std::string kind;     // "normal", "easy" or "bonus"
  std::string outcome;  // "complete", "dead", "quit" or "abandoned"
  int passed = 0;       // rings passed
  int total = 0;        // rings in the tower
  bool secondChance = false;
  double seconds = 0;  // game time
  int coinStars = 0;   // what the level paid for its coins
};

struct LevelRow {
  int level = 0;
  std::string kind;   // as its attempts were played
  int attempts = 0;   // played to an end: completed, dead or quit
  int abandoned = 0;  // given up by the bot (a run that could not end): in no other figure
  int failed = 0;     // the game failed to play them: listed with their reasons
  int completions = 0;
  std::optional<double> attemptsToComplete;  // none when no attempt completed it
  int deaths = 0;                            // a second chance is a death survived
  double deathsPerRing = 0;                  // deaths over the rings the ball reached
  std::vector<int> deathsByRing;             // [k]: attempts that ended dead on ring k + 1
  double meanSeconds = 0;
  double p90Seconds = 0;
  int secondChances = 0;
  std::optional<double> coinStarsPerHour;  // what the level pays, per hour of play on it
};

// The nearest-rank percentile (fraction in (0, 1]) of `values`; 0 for none.
[[nodiscard]] double Percentile(std::vector<double> values, double fraction);

// Stars earned per hour of play; none when no time was played.
[[nodiscard]] std::optional<double> StarsPerHour(long long stars, double seconds);

// `failed`: attempts at `level` the game did not play.
[[nodiscard]] LevelRow SummariseLevel(int level, const std::vector<AttemptResult>& attempts, int failed = 0);

// Reads the game's JSON line for one attempt. Throws std::runtime_error when it is not one.
[[nodiscard]] AttemptResult ParseAttemptLine(const std::string& line);

}  // namespace torre::balance
