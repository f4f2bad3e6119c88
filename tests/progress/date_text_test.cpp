/*
 * Pins the text form of dates in both directions. Writing gives one fixed month-first layout;
 * reading accepts several looser ones and answers nullopt for the rest. The first test joins the
 * two by a round trip, the second walks a table of texts.
 */
#include "progress/date_text.h"

#include <gtest/gtest.h>

namespace torre {
namespace {

using platform::LocalDateTime;

TEST(DateText, WritesTheInvariantGeneralPatternAndReadsItBack) {
  // Month 3 and day 4 differ, so swapping them would show, and the one-digit parts show the zero
  // padding.
  LocalDateTime t{2026, 3, 4, 7, 5, 9};
  EXPECT_EQ(FormatDateText(t), "03/04/2026 07:05:09");
  EXPECT_EQ(ParseDateText(FormatDateText(t)), t);
}

TEST(DateText, ParsesLenientlyAndRefusesWhatIsNoDate) {
  // Hours turn on the suffix: 7 PM gives 19 and 12 am gives 0, while 13 with PM is refused. 02/30
  // has both numbers in range but is no calendar day.
  const std::vector<std::pair<const char*, std::optional<LocalDateTime>>> cases = {
      {"3/4/2026 7:05:09", LocalDateTime{2026, 3, 4, 7, 5, 9}},
      {"  03/04/2026 07:05:09  ", LocalDateTime{2026, 3, 4, 7, 5, 9}},
      {"3/4/2026 7:05:09 PM", LocalDateTime{2026, 3, 4, 19, 5, 9}},
      {"3/4/2026 12:00:00 am", LocalDateTime{2026, 3, 4, 0, 0, 0}},
      {"03/04/2026 07:05", LocalDateTime{2026, 3, 4, 7, 5, 0}},
      {"03/04/2026", LocalDateTime{2026, 3, 4, 0, 0, 0}},
      {"2026-03-04 07:05:09", LocalDateTime{2026, 3, 4, 7, 5, 9}},
      {"2026-03-04T07:05:09", LocalDateTime{2026, 3, 4, 7, 5, 9}},
      {"", std::nullopt},
      {"ayer", std::nullopt},
      {"04.03.2026 07:05:09", std::nullopt},
      {"02/30/2026 10:00:00", std::nullopt},
      {"13/01/2026 10:00:00", std::nullopt},
      {"03/04/2026 25:00:00", std::nullopt},
      {"03/04/2026 13:00:00 PM", std::nullopt},
      {"03/04/2026 07:05:09 extra", std::nullopt},
      {"2026-03-04T", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseDateText(text), expected) << text;
}

}  // namespace
}  // namespace torre
