// The balance table's figures, where the arithmetic can go wrong.
#include "level_stats.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "economy.h"
#include "level_range.h"
#include "progress_bar.h"

namespace torre::balance {
namespace {

// Works small numbers that can be checked by hand through the balance tool's arithmetic:
// percentiles, star rates, the summary of a level, the parsing of attempt lines and level ranges,
// and the progress line. The Attempt helper builds the same records that ParseAttemptLine reads
// from the game's JSON, and SummariseLevel folds them into one LevelRow. A star rate without play
// time and the attempts to complete a level never completed come back empty, while a percentile of
// no values and the deaths per ring of an unplayed level are 0.
TEST(Percentile, NearestRankOfUnsortedValues) {
  struct Case {
    std::vector<double> values;
    double p90;
  };
  const Case cases[] = {
      {{}, 0},
      {{7}, 7},
      {{30, 10}, 30},                             // two values: 1.8 rounds up to the larger
      {{10, 1, 9, 2, 8, 3, 7, 4, 6, 5}, 9},       // ten values: the ninth, not the largest
      {{5, 1, 4, 2, 3, 6, 7, 8, 9, 10, 11}, 10},  // eleven: rank ceil(9.9) = 10
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Percentile(c.values, 0.9), c.p90) << c.values.size() << " values";
}

TEST(StarsPerHour, ScalesToAnHourAndNeedsPlayTime) {
  // 30 * 3600 / 900 = 120. No stars in a minute is a real rate of 0, but no play time gives no
  // rate at all.
  EXPECT_DOUBLE_EQ(*StarsPerHour(30, 900), 120);
  EXPECT_DOUBLE_EQ(*StarsPerHour(0, 60), 0);
  EXPECT_FALSE(StarsPerHour(10, 0));
}

AttemptResult Attempt(std::string outcome, int passed, bool secondChance, double seconds, int coinStars,
                      int level = 13) {
  return {level, "normal", std::move(outcome), passed, 41, secondChance, seconds, coinStars};
}

TEST(SummariseLevel, CountsOneLevelsAttemptsDeathsAndTime) {
  const std::vector<AttemptResult> attempts{
      Attempt("dead", 9, false, 20, 0),
      Attempt("dead", 19, true, 40, 7),       // died twice: once saved by the second chance
      Attempt("complete", 42, true, 60, 50),  // the finish counts as a pass: capped at the tower
      Attempt("abandoned", 5, false, 600, 0),
      Attempt("complete", 17, false, 999, 999, 12),  // another level: not counted
  };
  const LevelRow row = SummariseLevel(13, attempts, 2);
  // The abandoned attempt is in its own column and in no other figure.
  EXPECT_EQ(row.attempts, 3);
  EXPECT_EQ(row.abandoned, 1);
  EXPECT_EQ(row.failed, 2);
  EXPECT_EQ(row.completions, 1);
  ASSERT_TRUE(row.attemptsToComplete);
  EXPECT_DOUBLE_EQ(*row.attemptsToComplete, 3.0);
  EXPECT_EQ(row.deaths, 4);
  EXPECT_EQ(row.secondChances, 2);
  // Rings reached: 9 + 1, 19 + 1, 41.
  EXPECT_DOUBLE_EQ(row.deathsPerRing, 4.0 / 71);
  ASSERT_EQ(row.deathsByRing.size(), 20u);
  EXPECT_EQ(row.deathsByRing[9], 1);
  EXPECT_EQ(row.deathsByRing[19], 1);
  EXPECT_DOUBLE_EQ(row.meanSeconds, 40);
  EXPECT_DOUBLE_EQ(row.p90Seconds, 60);
  ASSERT_TRUE(row.coinStarsPerHour);
  EXPECT_DOUBLE_EQ(*row.coinStarsPerHour, 57 * 3600.0 / 120);
}

TEST(SummariseLevel, ALevelNeverCompletedHasNoAttemptsToComplete) {
  const LevelRow row = SummariseLevel(13, {Attempt("dead", 3, false, 10, 0), Attempt("dead", 4, false, 10, 0)});
  EXPECT_FALSE(row.attemptsToComplete);
  const LevelRow unplayed = SummariseLevel(14, {});
  EXPECT_EQ(unplayed.attempts, 0);
  EXPECT_FALSE(unplayed.coinStarsPerHour);
  EXPECT_DOUBLE_EQ(unplayed.deathsPerRing, 0);
}

TEST(ParseAttemptLine, ReadsTheGamesLineAndWhatTheLevelPaid) {
  const AttemptResult a =
      ParseAttemptLine(R"({"attempt":1,"level":13,"kind":"normal","total":41,"outcome":"dead","score":90,"passed":12,)"
                       R"("platforms":12,"coins":1,"stars":37,"secondChance":true,"seconds":48.5,"coinStars":7})");
  EXPECT_EQ(a.level, 13);
  EXPECT_EQ(a.kind, "normal");
  EXPECT_EQ(a.outcome, "dead");
  EXPECT_EQ(a.passed, 12);
  EXPECT_EQ(a.total, 41);
  EXPECT_TRUE(a.secondChance);
  EXPECT_DOUBLE_EQ(a.seconds, 48.5);
  EXPECT_EQ(a.coinStars, 7);
  EXPECT_THROW((void)ParseAttemptLine(""), std::runtime_error);
  EXPECT_THROW((void)ParseAttemptLine(R"({"level":13,"outcome":"dead"})"), std::runtime_error);
}

TEST(ParseLevelRange, OneLevelOrAnAscendingRange) {
  struct Case {
    const char* text;
    std::optional<std::pair<int, int>> range;
  };
  // Levels start at 1 and have an upper bound. Text outside that is refused whole: 0-3 is not
  // clamped and 60-1 is not swapped.
  const Case cases[] = {
      {"7", {{7, 7}}}, {"1-60", {{1, 60}}}, {"5-5", {{5, 5}}}, {"60-1", {}}, {"0-3", {}},     {"-3", {}},
      {"3-", {}},      {"1-x", {}},         {"+2", {}},        {"", {}},     {"1-99999", {}},
  };
  for (const Case& c : cases) {
    const auto range = ParseLevelRange(c.text);
    ASSERT_EQ(range.has_value(), c.range.has_value()) << c.text;
    if (range) {
      EXPECT_EQ(std::pair(range->first, range->last), *c.range) << c.text;
    }
  }
}

TEST(ProgressLine, EstimatesTheTimeLeftFromThePaceSoFar) {
  // A negative result means there is no pace to go by yet; ProgressLine then says that it is still
  // estimating.
  EXPECT_LT(SecondsLeft(0, 100, 5), 0);
  // 25 attempts in 10 seconds are 0.4 seconds each, so the other 75 need 30.
  EXPECT_DOUBLE_EQ(SecondsLeft(25, 100, 10), 30);
  EXPECT_DOUBLE_EQ(SecondsLeft(100, 100, 10), 0);
  EXPECT_EQ(ProgressLine(0, 100, 5, 10), "[----------] 0/100 attempts, estimating the time left");
  EXPECT_EQ(ProgressLine(50, 100, 125, 10), "[#####-----] 50/100 attempts, 2m05s left");
  // 3725 seconds are 1 h 2 min 5 s; from an hour up the seconds are left out.
  EXPECT_EQ(Duration(3725), "1h02m");
  EXPECT_EQ(Duration(9), "9s");
}

}  // namespace
}  // namespace torre::balance

namespace torre::balance {
namespace {

TEST(SummariseEconomy, HoursEndWhereTheRunsRoundedSecondsEnd) {
  // The game rounds each attempt's seconds to hundredths: a run of exactly two hours can
  // add up to a hair under 7,200 s and still holds its second hour.
  const std::vector<EconomyAttempt> attempts{
      {1, true, 100, 7, 1800}, {2, false, 300, 0, 1799.99}, {2, true, 350, 14, 3600}};
  const std::vector<EconomyHour> hours = SummariseEconomy(attempts, 3);
  ASSERT_EQ(hours.size(), 2u);
  EXPECT_EQ(hours[0].stars, 300);
  EXPECT_EQ(hours[0].levelReached, 2);
  EXPECT_EQ(hours[0].coinStarsInHour, 7);
  EXPECT_EQ(hours[1].starsInHour, 50);
  EXPECT_EQ(hours[1].levelReached, 3);
  EXPECT_EQ(BallsAffordable(99), 1);
  EXPECT_EQ(BallsAffordable(100), 2);
}

}  // namespace
}  // namespace torre::balance
