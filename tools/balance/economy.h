#pragma once
// The star economy of a fresh installation played continuously by the bot: hour by hour,
// the stars earned, the level reached and how many of the store's balls they would buy.
#include <filesystem>
#include <string>
#include <vector>

#include "provenance.h"

namespace torre::balance {

// One attempt of the continuous run, as its JSON line gives it.
struct EconomyAttempt {
  int level = 0;  // the level played
  bool completed = false;
  int stars = 0;       // the balance after it (the bot never spends)
  int coinStars = 0;   // of which the attempt paid for its coins
  double seconds = 0;  // game time it took
};

struct EconomyHour {
  int hour = 0;               // 1 for the first hour of play
  int levelReached = 0;       // the level the player is on at the hour's end
  long long stars = 0;        // the balance at the hour's end
  long long starsInHour = 0;  // earned in this hour
  long long coinStarsInHour = 0;
  int ballsAffordable = 0;  // the store's balls, cheapest first, that the balance would buy
};

// Reads one JSON line of the continuous run. Throws std::runtime_error when it is not one.
[[nodiscard]] EconomyAttempt ParseEconomyLine(const std::string& line);

// Hour rows for the first `hours` hours; an hour the run did not reach is left out.
[[nodiscard]] std::vector<EconomyHour> SummariseEconomy(const std::vector<EconomyAttempt>& attempts, int hours);

// Balls of the store, cheapest first, that `stars` would buy.
[[nodiscard]] int BallsAffordable(long long stars);
// All balls and one of each skill.
[[nodiscard]] long long WholeStoreStars();

struct EconomySettings {
  int hours = 0;
  std::uint64_t seed = 0;
  float reactionSeconds = 0;
  float aimErrorDegrees = 0;
  std::string ads;
  Provenance provenance;
  std::string failure;  // why the run stopped early, or empty
};

void WriteEconomyCsv(const std::filesystem::path& file, const std::vector<EconomyHour>& rows);
void WriteEconomyJson(const std::filesystem::path& file, const std::vector<EconomyHour>& rows,
                      const EconomySettings& settings);

}  // namespace torre::balance
