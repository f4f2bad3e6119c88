#include "platform/ui/event_system.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/device/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_test_fixture.h"

namespace ui_test {
namespace {

using platform::Button;
using platform::GameObject;
using platform::RectTransform;

class EventSystemTest : public UiTest {
 protected:
  EventSystemTest() { platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>(); }

  Button* MakeButton(const std::string& name, platform::Transform& parent, glm::vec2 position, int& clicks) {
    auto* button = MakeImage(name, parent, Centered(position, {200, 200}))->AddComponent<Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }
};

// 1080 x 1920, so units are pixels; the drag threshold is 0.08 inch at 160 dpi, 12.8 px.
TEST_F(EventSystemTest, ClickOnlyOnReleaseOverThePressedButtonAndNeverAfterADrag) {
  platform::Canvas* canvas = MakeCanvas();
  int clicks = 0;
  int otherClicks = 0;
  Button* button = MakeButton("button", canvas->transform(), {0, 0}, clicks);
  MakeButton("other", canvas->transform(), {0, 400}, otherClicks);
  const glm::vec2 centre(540, 960);

  Down(centre);
  EXPECT_EQ(clicks, 0) << "no click on press";
  EXPECT_EQ(button->state(), platform::SelectionState::Pressed);
  EXPECT_EQ(button->gameObject()->GetComponent<platform::Image>()->tint, button->colors.pressedColor);
  Up(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->state(), platform::SelectionState::Normal);

  struct Gesture {
    const char* name;
    std::vector<glm::vec2> path;  // down, moves, up
    int clicks;
    int otherClicks;
  };
  const Gesture gestures[] = {
      {"tap", {centre, centre}, 1, 0},
      {"wobble under the threshold", {centre, centre + glm::vec2(8, 5), centre + glm::vec2(4, 0)}, 1, 0},
      {"released off the button", {centre, {100, 100}}, 0, 0},
      {"pressed off, released on it", {{100, 100}, centre}, 0, 0},
      {"dragged away and back", {centre, centre + glm::vec2(0, 60), centre}, 0, 0},
      {"pressed on one, released on another", {centre, {540, 1360}}, 0, 0},
  };
  for (const Gesture& g : gestures) {
    clicks = otherClicks = 0;
    Down(g.path.front());
    for (std::size_t i = 1; i + 1 < g.path.size(); ++i) MoveTo(g.path[i]);
    Up(g.path.back());
    EXPECT_EQ(clicks, g.clicks) << g.name;
    EXPECT_EQ(otherClicks, g.otherClicks) << g.name;
  }

  clicks = 0;
  button->SetInteractable(false);
  Tap(centre);
  button->Press();
  EXPECT_EQ(clicks, 0) << "an unusable button does not click";
  button->onClick.Invoke();
  EXPECT_EQ(clicks, 1) << "game code may still run its handlers";
}

TEST_F(EventSystemTest, ToggleFlipsOnClickAndShowsItsMark) {
  platform::Canvas* canvas = MakeCanvas();
  auto* toggle =
      MakeImage("toggle", canvas->transform(), Centered({0, 0}, {100, 100}))->AddComponent<platform::Toggle>();
  auto* mark = MakeImage("mark", toggle->transform(), Centered({0, 0}, {50, 50}))->GetComponent<platform::Image>();
  toggle->graphic = mark;
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&changes](bool on) { changes.push_back(on); });
  Tap({540, 960});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(mark->enabled());
  Tap({540, 960});
  toggle->SetIsOn(true);  // no change, no event
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_FALSE(mark->enabled());
}

class ScrollViewTest : public EventSystemTest {
 protected:
  // 540 x 960: one canvas unit is half a pixel. A 400 x 400 viewport at the centre
  // holds a strip 1200 wide, its left edge on the viewport's left edge, with a button on it.
  ScrollViewTest() {
    platform::Screen::SetSize(540, 960);
    platform::Canvas* canvas = MakeCanvas();
    GameObject* view = MakeImage("view", canvas->transform(), Centered({0, 0}, {400, 400}));
    view->AddComponent<platform::RectMask2D>();
    GameObject* strip = MakeImage("strip", view->transform(), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {1200, 400}});
    MakeButton("button", strip->transform(), {-400, 0}, clicks);  // under the viewport's centre
    scroll = view->AddComponent<platform::ScrollRect>();
    scroll->content = strip->GetComponent<RectTransform>();
    scroll->vertical = false;
    scroll->inertia = false;
    scroll->onBeginDrag.AddListener([this](const platform::PointerEventData&) { events.push_back("begin"); });
    scroll->onDrag.AddListener([this](const platform::PointerEventData& d) {
      events.push_back("drag " + std::to_string(static_cast<int>(d.position.x)));
    });
    scroll->onEndDrag.AddListener([this](const platform::PointerEventData&) { events.push_back("end"); });
    Frame();
  }

  [[nodiscard]] float stripX() const { return scroll->content->anchoredPosition().x; }

  platform::ScrollRect* scroll = nullptr;
  std::vector<std::string> events;
  int clicks = 0;
};

TEST_F(ScrollViewTest, DragPastTheThresholdScrollsAndCancelsTheClick) {
  Down({270, 480});
  MoveTo({266, 483});  // 5 px: still a tap
  EXPECT_TRUE(events.empty());
  MoveTo({210, 500});  // the drag starts here: the strip follows the finger from this point on
  MoveTo({170, 500});
  Up({170, 500});
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "drag 210", "drag 170", "end"}));
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(stripX(), -80) << "40 px left is 80 units";
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, 0) << "vertical moves ignored";
  EXPECT_NEAR(scroll->normalizedPosition(platform::Axis::Horizontal), 0.1f, 1e-4f);

  // Clamped: the strip's ends never leave the viewport's edges.
  Down({270, 480});
  MoveTo({290, 480});
  MoveTo({490, 480});
  EXPECT_FLOAT_EQ(stripX(), 0);
  MoveTo({-400, 480});
  Up({-400, 480});
  EXPECT_FLOAT_EQ(stripX(), -800);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition(platform::Axis::Horizontal), 1);
  scroll->SetNormalizedPosition(platform::Axis::Horizontal, 0.5f);
  EXPECT_FLOAT_EQ(stripX(), -400);
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndStopsAtTheEnd) {
  scroll->inertia = true;
  Down({300, 480});
  MoveTo({285, 480});  // past the threshold: the drag starts here
  MoveTo({235, 480});
  MoveTo({185, 480});
  Up({175, 480});
  const float released = stripX();
  EXPECT_LT(scroll->velocity().x, 0);
  Frame();
  EXPECT_LT(stripX(), released);
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_FLOAT_EQ(stripX(), -800);
  EXPECT_EQ(scroll->velocity(), glm::vec2(0));
}

TEST_F(ScrollViewTest, HidingTheScrollViewMidDragEndsTheDragOnce) {
  Down({270, 480});
  MoveTo({200, 480});
  ASSERT_EQ(events.front(), "begin");
  scroll->gameObject()->SetActive(false);
  EXPECT_EQ(events.back(), "end");
  Up({190, 480});
  EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 1);
}

TEST_F(EventSystemTest, SliderFollowsTheFingerInWholeNumbers) {
  platform::Canvas* canvas = MakeCanvas();
  // 400 wide at the centre: x from 340 to 740.
  GameObject* track = MakeImage("track", canvas->transform(), Centered({0, 0}, {400, 40}));
  auto* slider = track->AddComponent<platform::Slider>();
  auto* handle = MakeImage("handle", track->transform(), Centered({0, 0}, {20, 40}))->GetComponent<RectTransform>();
  handle->SetSizeDelta({20, 0});
  slider->handleRect = handle;
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  std::vector<float> values;
  slider->onValueChanged.AddListener([&values](float v) { values.push_back(v); });

  Down({464, 960});    // 31 %: jumps there on press
  MoveTo({470, 960});  // 32.5 %: still 3
  MoveTo({580, 960});
  MoveTo({900, 960});  // past the end
  Up({900, 960});
  EXPECT_EQ(values, (std::vector<float>{3, 6, 10}));
  platform::Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(handle->screenRect().center().x, 740, 0.01f);

  // Taking the handle off its centre keeps the grip: no jump on press.
  values.clear();
  Down({745, 960});
  EXPECT_TRUE(values.empty());
  MoveTo({545, 960});
  Up({545, 960});
  EXPECT_EQ(values, (std::vector<float>{5}));
}

// A change made between two frames, before the canvases' own layout of the frame, is
// what the next touch meets: a press and the click test at the release both look at
// the UI as it is then.
TEST_F(EventSystemTest, TouchesMeetTheUiAsItIsNow) {
  platform::Canvas* canvas = MakeCanvas();
  GameObject* row = platform::CreateUIObject("row", &canvas->transform());
  row->GetComponent<RectTransform>()->SetValues(Centered({0, 0}, {1080, 200}));
  auto* group = row->AddComponent<platform::HorizontalLayoutGroup>();
  int clicksA = 0;
  int clicksB = 0;
  MakeButton("A", row->transform(), {0, 0}, clicksA);
  MakeButton("B", row->transform(), {0, 0}, clicksB);
  Frame();
  const glm::vec2 left(270, 960);   // A while the row is not padded
  const glm::vec2 right(675, 960);  // B unpadded, A padded by half the row
  struct Step {
    const char* change;
    std::function<void()> make;
    glm::vec2 at;
    int clicksA;
    int clicksB;
  };
  const Step steps[] = {
      {"none", [] {}, left, 1, 0},
      {"none", [] {}, right, 0, 1},
      {"a padding the group reads", [&] { group->padding.left = 540; }, right, 1, 0},
      {"none", [] {}, left, 0, 0},
      {"a spacing the group reads", [&] { group->spacing = 300; }, right, 0, 0},
      {"the spacing back", [&] { group->spacing = 0; }, right, 1, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    clicksA = clicksB = 0;
    step.make();
    Tap(step.at);
    EXPECT_EQ(clicksA, step.clicksA);
    EXPECT_EQ(clicksB, step.clicksB);
  }

  // Held on A while the row moves B under the finger: releasing there clicks neither.
  clicksA = clicksB = 0;
  Down(right);
  group->padding.left = 0;
  Up(right);
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 0);
  Tap(right);
  EXPECT_EQ(clicksB, 1);
}

TEST_F(EventSystemTest, OnlyOneEventSystemRoutes) {
  platform::GameObject::Create("second")->AddComponent<platform::EventSystem>();
  platform::Canvas* canvas = MakeCanvas();
  int clicks = 0;
  MakeButton("button", canvas->transform(), {0, 0}, clicks);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  platform::EventSystem::Current()->gameObject()->SetActive(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 2) << "the waiting one takes over";
}

}  // namespace
}  // namespace ui_test
