// The bot's choice of where in a gap to drop the ball, from what it sees below.
#include "autoplay/drop_view.h"

#include <gtest/gtest.h>

#include <string>

namespace torre {
namespace {

// One letter a look, 2 degrees apart, the middle letter at the gap's middle:
// X the ring itself, D deadly below, S safe below, O open below.
DropProfile Profile(const std::string& looks) {
  DropProfile profile{2, {}};
  for (const char c : looks) {
    profile.landings.push_back(c == 'X'   ? DropLanding::Blocked
                               : c == 'D' ? DropLanding::Deadly
                               : c == 'S' ? DropLanding::Safe
                                          : DropLanding::Open);
  }
  return profile;
}

TEST(ChooseDropOffset, TheFittingPointFarthestFromDeadlyGround) {
  struct Case {
    const char* looks;
    float halfWidth;
    float offset;
  };
  const Case cases[] = {
      // All safe below: the middle.
      {"XXXXSSSSSSSSSSSSSSSSSSSSSXXXX", 10, 0},
      // Deadly under the left half: as far right as the ball fits with room to the rim.
      {"XXXXDDDDDDDDDDDSSSSSSSSSSXXXX", 6, 10},
      // Deadly under the right half: the mirror.
      {"XXXXSSSSSSSSSSDDDDDDDDDDDXXXX", 6, -10},
      // The ball fits nowhere (a gap narrower than the ball and its room): the middle.
      {"XXXXXXXXXXXSSSSSSSXXXXXXXXXXX", 10, 0},
      // Deadly under all of it: the middle, where the ball at least fits.
      {"XXXXDDDDDDDDDDDDDDDDDDDDDXXXX", 6, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(ChooseDropOffset(Profile(c.looks), c.halfWidth), c.offset) << c.looks;
}

}  // namespace
}  // namespace torre
