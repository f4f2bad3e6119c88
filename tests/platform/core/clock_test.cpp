/*
 * Pins calendar arithmetic, a clock moved by hand and a seeded random generator with fixed inputs.
 * No case waits for real time to pass, and the random case seeds the generator itself before it
 * draws.
 */
#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include "platform/core/random.h"

using platform::LocalDateTime;

TEST(LocalDateTime, SecondsRoundTripAcrossLeapYearsAndEpoch) {
  // The epoch itself, the last second of a leap day, a moment before 1970 whose count is negative
  // (-43200), and the day after February in 2100, which is not a leap year.
  for (const LocalDateTime t : {LocalDateTime{1970, 1, 1, 0, 0, 0}, LocalDateTime{2024, 2, 29, 23, 59, 59},
                                LocalDateTime{1969, 12, 31, 12, 0, 0}, LocalDateTime{2100, 3, 1, 0, 0, 1}}) {
    EXPECT_EQ(LocalDateTime::FromSecondsSinceEpoch(t.ToSecondsSinceEpoch()), t);
  }
  EXPECT_EQ((LocalDateTime{2026, 12, 31, 23, 0, 0}.AddSeconds(3600)), (LocalDateTime{2027, 1, 1, 0, 0, 0}));
  EXPECT_FALSE((LocalDateTime{2026, 4, 31, 0, 0, 0}.IsValid()));
  EXPECT_FALSE((LocalDateTime{2025, 2, 29, 0, 0, 0}.IsValid()));
}

TEST(ScriptedClock, WallTimeFollowsRealTimeAndCanBeSetBack) {
  platform::ScriptedClock clock({2026, 1, 1, 12, 0, 0});
  // Thirty hours from noon pass one midnight and end at 18:00 the next day.
  clock.Advance(30 * 3600);
  EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 1, 2, 18, 0, 0}));
  clock.SetNow({2025, 6, 1, 8, 0, 0});
  EXPECT_EQ(clock.Now(), (LocalDateTime{2025, 6, 1, 8, 0, 0}));
  // Setting the date back moves only the wall time; the elapsed seconds keep their 108000.
  EXPECT_DOUBLE_EQ(clock.RealtimeSeconds(), 30 * 3600);
  clock.Advance(1);
  EXPECT_EQ(clock.Now(), (LocalDateTime{2025, 6, 1, 8, 0, 1}));
}

TEST(Random, SeededSequenceRepeatsAndStaysInRange) {
  platform::Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) first.push_back(platform::Random::Range(3, 7));
  platform::Random::InitState(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(platform::Random::Range(3, 7), first[static_cast<std::size_t>(i)]);
  for (int v : first) {
    // The integer range leaves out its upper bound, so the draws are 3 to 6; the float range below
    // may return both ends.
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 7);
  }
  for (int i = 0; i < 1000; ++i) {
    const float f = platform::Random::Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_EQ(platform::Random::Range(5, 5), 5);
}
