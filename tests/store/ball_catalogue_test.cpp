/*
 * Checks the ball catalogue as a whole: its names and pages, the lookup by name, and its agreement
 * with the localised strings and the colour settings.
 */
#include "store/ball_catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "localisation/strings.h"
#include "themes/settings.h"

namespace torre {
namespace {

TEST(BallCatalogue, NamesAreUniqueAndPagesHoldNineEach) {
  std::set<std::string_view> names;
  std::map<std::string_view, int> perPage;
  for (const auto& ball : BallCatalogue()) {
    // insert reports false in second for a name already in the set, which catches duplicates.
    EXPECT_TRUE(names.insert(ball.name).second) << ball.name;
    ++perPage[ball.page];
    ASSERT_NE(ball.displayName, nullptr) << ball.name;
  }
  // Comparing whole maps also refuses a missing, extra or misspelt page; five pages of nine make
  // 45 balls.
  EXPECT_EQ(perPage, (std::map<std::string_view, int>{
                         {"Shapes", 9}, {"Fruits", 9}, {"Objects", 9}, {"Emojis", 9}, {"Planetas", 9}}));
  EXPECT_EQ(BallCatalogue().front().name, kFreeBall);
}

TEST(BallCatalogue, FindIsExactAndCaseSensitive) {
  ASSERT_NE(FindBall("Stack"), nullptr);
  // Compares addresses: the entry has to point at this very string, not at an equal text.
  EXPECT_EQ(FindBall("Stack")->displayName, &Strings::STORE_UI_BALL_STACK);
  EXPECT_EQ(FindBall("stack"), nullptr);
  EXPECT_EQ(FindBall(""), nullptr);
}

TEST(BallCatalogue, EveryColouredBallIsInTheStore) {
  // 35 of the balls take their own colour; the rest take the pattern's.
  int coloured = 0;
  for (const auto& ball : BallCatalogue()) coloured += Settings::HasCustomColor(ball.name) ? 1 : 0;
  EXPECT_EQ(coloured, 35);
  EXPECT_FALSE(Settings::HasCustomColor("Potion"));
}

}  // namespace
}  // namespace torre
