/*
 * Checks the outline an image reports for its filled part and the limits on its fill amount. A
 * table gives fill settings with the expected corners in the unit square, where y points up; each
 * case sets up a fresh image and compares point by point, so order and starting point count as
 * well as shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/image.h"

namespace {

using platform::FillMethod;
using platform::FillOrigin;
using platform::Image;

TEST(ImageFillTest, FillPolygonCoversTheFilledPart) {
  struct Case {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    std::vector<glm::vec2> polygon;
  };
  // Radial outlines start at the centre, go to the middle of the origin's edge and then add the
  // corners they pass. Three eighths is 135 degrees: from (0.5, 0) past (1, 0) to end exactly on
  // (1, 1), which is listed once.
  const Case cases[] = {
      {"a quarter clockwise from the top",
       FillMethod::Radial360,
       FillOrigin::Top,
       true,
       0.25f,
       {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
      {"three eighths counter-clockwise from the bottom",
       FillMethod::Radial360,
       FillOrigin::Bottom,
       false,
       0.375f,
       {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 1}}},
      {"three quarters clockwise from the left",
       FillMethod::Radial360,
       FillOrigin::Left,
       true,
       0.75f,
       {{0.5f, 0.5f}, {0, 0.5f}, {0, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
      {"30 % from the right",
       FillMethod::Horizontal,
       FillOrigin::Right,
       true,
       0.3f,
       {{0.7f, 0}, {1, 0}, {1, 1}, {0.7f, 1}}},
      {"empty", FillMethod::Radial360, FillOrigin::Top, true, 0, {}},
      {"full", FillMethod::Horizontal, FillOrigin::Left, true, 1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
  };
  for (const Case& c : cases) {
    Image image;
    image.type = platform::ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.SetFillAmount(c.amount);
    const std::vector<glm::vec2> polygon = image.FillPolygon();
    // Stops the test on a mismatch, because the loop indexes both lists by the result's size.
    ASSERT_EQ(polygon.size(), c.polygon.size()) << c.name;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      EXPECT_NEAR(polygon[i].x, c.polygon[i].x, 1e-5f) << c.name << " point " << i;
      EXPECT_NEAR(polygon[i].y, c.polygon[i].y, 1e-5f) << c.name << " point " << i;
    }
  }
}

TEST(ImageFillTest, FillAmountStaysBetweenZeroAndOne) {
  Image image;
  image.SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1);
  image.SetFillAmount(-0.5f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0);
}

}  // namespace
