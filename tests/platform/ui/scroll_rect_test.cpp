// A vertical list at 540 x 960 (a canvas unit is half a pixel): elastic and clamped
// ends, glides, and the mouse wheel.
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/ui/event_system.h"
#include "platform/ui/rect_mask_2d.h"
#include "ui_test_fixture.h"

namespace ui_test {
namespace {

using platform::GameObject;
using platform::InputFeed;
using platform::RectTransform;
using Movement = platform::ScrollRect::MovementType;

constexpr float kNear = 0.01f;  // screen-to-local round trips leave crumbs

class ScrollRectTest : public UiTest {
 protected:
  ScrollRectTest() {
    platform::Screen::SetSize(540, 960);
    GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
    platform::Canvas* canvas = MakeCanvas();
    // 600 x 800 units at the centre: pixels 120..420 by 280..680.
    GameObject* view = MakeImage("view", canvas->transform(), Centered({0, 0}, {600, 800}));
    view->AddComponent<platform::RectMask2D>();
    // Hangs from the view's top, 2000 tall: its anchored y runs from 0 (top shown) to 1200 (bottom).
    GameObject* list = MakeImage("list", view->transform(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 2000}});
    scroll = view->AddComponent<platform::ScrollRect>();
    scroll->content = list->GetComponent<RectTransform>();
    scroll->horizontal = false;
    scroll->inertia = false;
    Frame();
  }

  [[nodiscard]] float y() const { return scroll->content->anchoredPosition().y; }
  void Turn(glm::vec2 notches, glm::vec2 at = {270, 480}) {
    InputFeed::MouseMove(at);
    InputFeed::MouseScroll(notches);
    Frame();
  }
  // Frames until the content rests (at most two seconds); the range of y seen on the way.
  std::pair<float, float> Settle() {
    float low = y(), high = y();
    for (int i = 0; i < 120; ++i) {
      Frame();
      low = std::min(low, y());
      high = std::max(high, y());
    }
    return {low, high};
  }

  platform::ScrollRect* scroll = nullptr;
};

// The finger drags the top of the list 200 units down, past its top end.
TEST_F(ScrollRectTest, PastAnEndElasticGivesWayAndSpringsBackWhereClampedStops) {
  struct Case {
    Movement type;
    float heldLow, heldHigh;  // where the content is while the finger holds it
    float rest;
  };
  const Case cases[] = {
      {Movement::Unrestricted, -200, -200, -200},
      {Movement::Clamped, 0, 0, 0},
      {Movement::Elastic, -100, -90, 0},  // a rubber band: about 97 of the 200
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    scroll->movementType = c.type;
    scroll->content->SetAnchoredPosition({0, 0});
    Down({270, 600});
    MoveTo({270, 580});  // past the drag threshold: the drag starts here
    MoveTo({270, 480});
    EXPECT_GE(y(), c.heldLow);
    EXPECT_LE(y(), c.heldHigh);
    if (c.type == Movement::Elastic) {
      MoveTo({270, -2000});  // far past: the band stretches, never a whole view
      EXPECT_GT(y(), -800);
      EXPECT_LT(y(), -500);
    }
    Up({270, 480});
    const auto [low, high] = Settle();
    EXPECT_NEAR(y(), c.rest, kNear);
    EXPECT_LE(high, c.rest + kNear) << "comes back without overshooting its end";
    EXPECT_EQ(scroll->velocity(), glm::vec2(0));
  }
}

// A flick toward the bottom end from near it.
TEST_F(ScrollRectTest, AnElasticGlideRunsPastTheEndAndComesBack) {
  scroll->movementType = Movement::Elastic;
  scroll->inertia = true;
  scroll->content->SetAnchoredPosition({0, 1100});
  Down({270, 300});
  MoveTo({270, 320});
  MoveTo({270, 370});
  MoveTo({270, 420});
  Up({270, 430});
  const auto [low, high] = Settle();
  EXPECT_GT(high, 1230) << "the glide carries it past the end";
  EXPECT_NEAR(y(), 1200, kNear);
  EXPECT_EQ(scroll->velocity(), glm::vec2(0));

  // Pulled past the top end and flicked back into the list, it glides on into it.
  scroll->content->SetAnchoredPosition({0, 0});
  Down({270, 600});
  MoveTo({270, 580});
  MoveTo({270, 450});
  MoveTo({270, 470});
  MoveTo({270, 520});
  MoveTo({270, 570});
  Up({270, 570});
  ASSERT_LT(y(), 0);
  Settle();
  EXPECT_GT(y(), 50);

  // Content that shrank under an elastic view eases back too, as it does under a clamped one.
  scroll->content->SetAnchoredPosition({0, 1200});
  scroll->content->SetSizeDelta({600, 1500});
  const auto [shrunkLow, shrunkHigh] = Settle();
  EXPECT_NEAR(y(), 700, kNear);
  EXPECT_GE(shrunkLow, 700 - kNear);
}

TEST_F(ScrollRectTest, TheWheelScrollsTheViewUnderThePointerSmoothlyAndStopsAtTheEnds) {
  scroll->movementType = Movement::Elastic;
  Turn({0, -1});  // toward the user: further down the list
  EXPECT_GT(y(), 0);
  EXPECT_LT(y(), 100) << "eased over frames, not one jump";
  Settle();
  EXPECT_NEAR(y(), 100, kNear);

  struct Case {
    Movement type;
    glm::vec2 notches;
    float from, to;
  };
  const Case cases[] = {
      {Movement::Elastic, {0, 2}, 600, 400},       {Movement::Clamped, {0, -3}, 600, 900},
      {Movement::Clamped, {1.5f, 0.2f}, 600, 450},  // a sideways swipe scrolls a vertical list
      {Movement::Elastic, {0, 1}, 50, 0},          {Movement::Clamped, {0, -5}, 1100, 1200},
      {Movement::Elastic, {0, -5}, 1100, 1200},    {Movement::Unrestricted, {0, 1}, 50, -50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.notches.y << " from " << c.from);
    scroll->movementType = c.type;
    scroll->content->SetAnchoredPosition({0, c.from});
    Turn(c.notches);
    const auto [low, high] = Settle();
    EXPECT_NEAR(y(), c.to, kNear);
    EXPECT_GE(low, std::min(c.from, c.to) - kNear) << "never past where it goes";
    EXPECT_LE(high, std::max(c.from, c.to) + kNear);
  }

  scroll->content->SetAnchoredPosition({0, 600});
  Turn({0, -1}, {60, 480});  // beside the view
  Settle();
  EXPECT_FLOAT_EQ(y(), 600);
}

}  // namespace
}  // namespace ui_test
