#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/device/screen.h"
#include "ui_test_fixture.h"

namespace ui_test {
namespace {

using platform::RectTransform;

void ExpectRect(const platform::Rect& actual, glm::vec2 min, glm::vec2 size, const std::string& what) {
  constexpr float kTolerance = 0.01f;
  EXPECT_NEAR(actual.position.x, min.x, kTolerance) << what;
  EXPECT_NEAR(actual.position.y, min.y, kTolerance) << what;
  EXPECT_NEAR(actual.size.x, size.x, kTolerance) << what;
  EXPECT_NEAR(actual.size.y, size.y, kTolerance) << what;
}

using RectTransformTest = UiTest;

// The same layout on a 9:16 window, a tall phone and a 3:4 tablet: corner anchors
// keep their margins, stretched anchors take the canvas's width, children nest.
TEST_F(RectTransformTest, AnchorsFollowTheScaledCanvasAtThreeScreenSizes) {
  platform::Canvas* canvas = MakeCanvas();
  platform::Transform& root = canvas->transform();
  // Top right corner, 20 and 30 units in.
  auto* corner =
      MakeImage("corner", root, {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}})->GetComponent<RectTransform>();
  // Along the bottom, 50 units from each side, 80 high.
  auto* bar = MakeImage("bar", root, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-100, 80}})->GetComponent<RectTransform>();
  // Fills the corner box less 10 units on each side.
  auto* inset = MakeImage("inset", corner->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}})
                    ->GetComponent<RectTransform>();

  struct Case {
    int width;
    int height;
  };
  for (const Case c : {Case{540, 960}, Case{1080, 2340}, Case{1536, 2048}}) {
    platform::Screen::SetSize(c.width, c.height);
    Frame();
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    const glm::vec2 screen(c.width, c.height);
    // The reference area fits whole: the smaller of the two ratios.
    const float scale = std::min(screen.x / 1080.0f, screen.y / 1920.0f);
    ASSERT_NEAR(canvas->scaleFactor(), scale, 1e-4f) << what;
    const glm::vec2 units = screen / scale;
    ExpectRect(canvas->gameObject()->GetComponent<RectTransform>()->screenRect(), {0, 0}, screen, what + " canvas");

    ExpectRect(corner->screenRect(), screen - glm::vec2(220, 130) * scale, glm::vec2(200, 100) * scale, what);
    ExpectRect(corner->canvasRect(), units - glm::vec2(220, 130), {200, 100}, what + " canvas units");
    ExpectRect(bar->screenRect(), glm::vec2(50, 0) * scale, glm::vec2(units.x - 100, 80) * scale, what);
    ExpectRect(inset->canvasRect(), units - glm::vec2(210, 120), {180, 80}, what + " nested");
  }

  // Matching halfway between the width and the height: the geometric mean of the ratios.
  canvas->screenMatchMode = platform::ScreenMatchMode::MatchWidthOrHeight;
  platform::Screen::SetSize(1536, 2048);
  Frame();
  EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(1536.0f / 1080.0f * 2048.0f / 1920.0f), 1e-4f);
}

TEST_F(RectTransformTest, TransformScaleMovesAndReparentingKeepTheRectConsistent) {
  platform::Canvas* canvas = MakeCanvas();  // 1080 x 1920: one unit is one pixel
  auto* box = MakeImage("box", canvas->transform(), Centered({100, 0}, {200, 100}))->GetComponent<RectTransform>();
  ExpectRect(box->screenRect(), {540, 910}, {200, 100}, "placed");

  // Animations scale about the pivot.
  box->transform().SetLocalScale({2, 2, 1});
  ExpectRect(box->screenRect(), {440, 860}, {400, 200}, "scaled");
  box->transform().SetLocalScale({1, 1, 1});

  // Moving the Transform moves the anchored position with it.
  const glm::vec3 local = box->transform().localPosition();
  box->transform().SetLocalPosition(local + glm::vec3(10, -20, 0));
  EXPECT_EQ(box->anchoredPosition(), glm::vec2(110, -20));
  box->SetSizeDelta({300, 100});  // a later change keeps that move
  ExpectRect(box->screenRect(), {500, 890}, {300, 100}, "moved then resized");

  // Re-parented keeping local values: the anchors now refer to the new parent.
  auto* panel = MakeImage("panel", canvas->transform(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400}})
                    ->GetComponent<RectTransform>();
  box->transform().SetParent(&panel->transform(), false);
  platform::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(box->anchoredPosition(), glm::vec2(110, -20));
  ExpectRect(box->screenRect(), {160, 130}, {300, 100}, "re-parented");

  // Re-parented keeping the world pose: the anchored position is recomputed instead.
  box->transform().SetParent(&canvas->transform(), true);
  platform::Canvas::ForceUpdateCanvases();
  ExpectRect(box->screenRect(), {160, 130}, {300, 100}, "world pose kept");
  EXPECT_NEAR(box->anchoredPosition().x, 310 - 540, 0.01f);
  EXPECT_NEAR(box->anchoredPosition().y, 180 - 960, 0.01f);

  // A stretched rect asked for a size gets it whatever its parent's size.
  auto* stretched =
      MakeImage("stretched", panel->transform(), RectTransform::Stretched())->GetComponent<RectTransform>();
  stretched->SetSizeWithCurrentAnchors(platform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(stretched->rect().width(), 100);
  EXPECT_FLOAT_EQ(stretched->sizeDelta().x, -300);
}

TEST_F(RectTransformTest, RefusesValuesThatAreNotNumbers) {
  platform::Canvas* canvas = MakeCanvas();
  auto* box = MakeImage("box", canvas->transform(), Centered({0, 0}, {100, 100}))->GetComponent<RectTransform>();
  box->SetAnchoredPosition({std::nanf(""), 0});
  EXPECT_EQ(box->anchoredPosition(), glm::vec2(0, 0));
  ExpectRect(box->screenRect(), {490, 910}, {100, 100}, "unchanged");
}

}  // namespace
}  // namespace ui_test
