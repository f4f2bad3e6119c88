/*
 * Turns the output lines of one continuous run into hour rows and writes them as CSV and JSON.
 * SummariseEconomy walks the parsed attempts once, adding up their seconds as a clock, so they
 * must come in the order they were played. The balances in them are running totals, and each
 * hour's earnings are the difference between two of them. The functions share no state, and prices
 * are read from the store's own table.
 */
#include "economy.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "report_files.h"
#include "scenes/store_prices.h"

namespace torre::balance {

EconomyAttempt ParseEconomyLine(const std::string& line) {
  try {
    const auto json = nlohmann::json::parse(line);
    EconomyAttempt a;
    a.level = json.at("level").get<int>();
    // Any other outcome text counts as not completed; only a missing key or a wrong type throws.
    a.completed = json.at("outcome").get<std::string>() == "complete";
    a.stars = json.at("stars").get<int>();
    a.coinStars = json.at("coinStars").get<int>();
    a.seconds = json.at("seconds").get<double>();
    return a;
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error("not an attempt line (" + std::string(e.what()) + "): " + line);
  }
}

std::vector<EconomyHour> SummariseEconomy(const std::vector<EconomyAttempt>& attempts, int hours) {
  std::vector<EconomyHour> rows;
  double clock = 0;
  long long before = 0;
  std::size_t next = 0;
  // Carried from hour to hour: an hour in which no attempt ends still gets a row, repeating the
  // last balance and level.
  EconomyHour state;
  state.levelReached = attempts.empty() ? 1 : attempts.front().level;
  for (int hour = 1; hour <= hours; ++hour) {
    // Each line's seconds are rounded to hundredths: half a second of slack at the hour.
    const double end = hour * 3600.0 + 0.5;
    long long coins = 0;
    // An attempt counts in the hour it ends in.
    while (next < attempts.size() && clock + attempts[next].seconds <= end) {
      const EconomyAttempt& a = attempts[next++];
      clock += a.seconds;
      state.stars = a.stars;
      state.levelReached = a.level + (a.completed ? 1 : 0);
      coins += a.coinStars;
    }
    // With the attempts used up, hour 1 keeps its row only if the clock got to at least 3599.5.
    if (next == attempts.size() && clock < end - 1) break;  // the run stopped inside this hour
    state.hour = hour;
    state.starsInHour = state.stars - before;
    state.coinStarsInHour = coins;
    state.ballsAffordable = BallsAffordable(state.stars);
    before = state.stars;
    rows.push_back(state);
  }
  return rows;
}

int BallsAffordable(long long stars) {
  std::vector<int> prices;
  for (const auto& ball : store_prices::kBalls) prices.push_back(ball.stars);
  // Buying cheapest first gives the largest count. With prices 100, 200 and 400, 350 stars buy two
  // balls and leave 50.
  std::sort(prices.begin(), prices.end());
  int count = 0;
  for (const int price : prices) {
    if (stars < price) break;
    stars -= price;
    ++count;
  }
  return count;
}

long long WholeStoreStars() {
  long long total = store_prices::kSkillBoost + store_prices::kSkillShield;
  for (const auto& ball : store_prices::kBalls) total += ball.stars;
  return total;
}

void WriteEconomyCsv(const std::filesystem::path& file, const std::vector<EconomyHour>& rows) {
  std::ostringstream out;
  out << "hour,level_reached,stars,stars_in_hour,coin_stars_in_hour,balls_affordable\n";
  for (const EconomyHour& r : rows) {
    out << r.hour << ',' << r.levelReached << ',' << r.stars << ',' << r.starsInHour << ',' << r.coinStarsInHour << ','
        << r.ballsAffordable << "\n";
  }
  ReplaceFile(file, out.str());
}

void WriteEconomyJson(const std::filesystem::path& file, const std::vector<EconomyHour>& rows,
                      const EconomySettings& settings) {
  // The ordered variant keeps the keys in the file in the order they are set here.
  nlohmann::ordered_json root;
  root["game_version"] = settings.provenance.gameVersion;
  root["ring_file"] = {{"path", settings.provenance.ringFile.string()},
                       {"from", settings.provenance.ringFileFrom},
                       {"sha256", settings.provenance.ringFileSha256}};
  root["seed"] = settings.seed;
  root["ads"] = settings.ads;
  root["hours"] = settings.hours;
  root["bot"] = {{"reaction_seconds", settings.reactionSeconds}, {"aim_error_degrees", settings.aimErrorDegrees}};
  root["balls_in_store"] = std::size(store_prices::kBalls);
  root["whole_store_stars"] = WholeStoreStars();
  // A default-made JSON value is null, so a run that was not cut short shows null here, not an
  // empty text.
  root["stopped_early"] =
      settings.failure.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(settings.failure);
  // Set before the loop so that no rows gives an empty array instead of a missing key.
  root["hours_played"] = nlohmann::ordered_json::array();
  for (const EconomyHour& r : rows) {
    root["hours_played"].push_back({{"hour", r.hour},
                                    {"level_reached", r.levelReached},
                                    {"stars", r.stars},
                                    {"stars_in_hour", r.starsInHour},
                                    {"coin_stars_in_hour", r.coinStarsInHour},
                                    {"balls_affordable", r.ballsAffordable}});
  }
  ReplaceFile(file, root.dump(2) + "\n");
}

}  // namespace torre::balance
