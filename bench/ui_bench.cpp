// UI model: the layout pass and hit tests over a screen the size of the achievements
// list (108 rows of nine widgets under a scroll view), and a frame dragging that list;
// and a frame dragging a list of 100 rows laid out by nested layout groups (an icon,
// a wrapped description over a bar, an amount), where every frame's layout pass
// measures its texts.
#include <benchmark/benchmark.h>

#include <memory>

#include "figures.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/event_system.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_raycaster.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/vertical_layout_group.h"

namespace {

using platform::GameObject;
using platform::RectTransform;

// Members initialise in declaration order, and that order matters: the scripted clock is made,
// then installed with the old one kept in `previous`, and only then is the engine built, so it
// starts under scripted time.
struct Stage {
  std::shared_ptr<platform::ScriptedClock> clock = std::make_shared<platform::ScriptedClock>();
  std::shared_ptr<platform::Clock> previous = platform::Clock::Install(clock);
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
  double now = 0;

  // The body runs after the engine exists. The reset drops fingers an earlier benchmark in the
  // same process may have left down, and the size is the one the touch points below assume: {540,
  // 960} is its centre.
  Stage() {
    platform::InputFeed::Reset();
    platform::Screen::SetSize(1080, 1920);
  }
  // The engine must go first, while the scripted clock is still installed. Left to the implicit
  // member destruction, it would outlive the return to the previous clock.
  ~Stage() {
    engine.reset();
    platform::InputFeed::Reset();
    platform::Clock::Install(previous);
  }
  // Time moves before input, and input before the engine, so the finger events of a frame carry
  // that frame's time. Every step is 1/60 s whatever the frame really costs, which keeps the
  // simulated work the same on a slow machine.
  void Frame() {
    now += 1.0 / 60;
    clock->Advance(1.0 / 60);
    platform::InputFeed::BeginFrame(now);
    engine->Frame(1.0f / 60);
  }
};

// The values are the two anchors, the pivot, the position and the size, in that order.
GameObject* Widget(const char* name, platform::Transform& parent, RectTransform::Values values) {
  GameObject* object = platform::CreateUIObject(name, &parent);
  object->GetComponent<RectTransform>()->SetValues(values);
  return object;
}

// A canvas with a masked vertical scroll view over a column fitted to its rows.
struct ScrollColumn {
  GameObject* content;
  platform::VerticalLayoutGroup* column;
  platform::ScrollRect* scroll;
};

// Callers construct a Stage first and keep it for as long as they use the returned pointers, which
// own nothing.
ScrollColumn BuildScrollColumn() {
  // Without an event system the fingers put into InputFeed would not reach the scroll view.
  GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
  GameObject* root = platform::CreateUIObject("canvas");
  root->AddComponent<platform::Canvas>();
  GameObject* view = Widget("view", root->transform(), RectTransform::Stretched());
  view->AddComponent<platform::Image>();
  view->AddComponent<platform::RectMask2D>();
  // Anchored across the view's top edge with the pivot on top, so the content takes the view's
  // width and grows downwards. Its height starts at 0 and comes from the fitter.
  GameObject* content = Widget("content", view->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
  auto* column = content->AddComponent<platform::VerticalLayoutGroup>();
  // Rows keep their preferred height instead of being stretched to share spare space.
  column->childForceExpandHeight = false;
  content->AddComponent<platform::ContentSizeFitter>()->verticalFit =
      platform::ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->AddComponent<platform::ScrollRect>();
  scroll->content = content->GetComponent<RectTransform>();
  scroll->horizontal = false;
  return {content, column, scroll};
}

// Each row is nine objects: the row, four labels, the bar with its fill and handle, and the done
// mark. 108 rows make 972, and the canvas, view and content bring it to 975, the 1k of the
// benchmark names. The content is 108 * 150 + 107 * 10 = 17270 units high, far more than the view.
void BuildAchievementsList() {
  const ScrollColumn list = BuildScrollColumn();
  GameObject* content = list.content;
  list.column->spacing = 10;

  // For the widgets inside a row these values are final, as the row has no layout group: they all
  // sit on its centre. The rows themselves are placed by the column.
  const RectTransform::Values centred{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 60}};
  for (int i = 0; i < 108; ++i) {
    GameObject* row = Widget("row", content->transform(), centred);
    row->AddComponent<platform::Image>();
    // The row's height is given outright, so the column need not measure the texts inside it,
    // unlike in BuildScrollList.
    row->AddComponent<platform::LayoutElement>()->preferredHeight = 150;
    for (const char* label : {"description", "amount", "percent", "stars"}) {
      Widget(label, row->transform(), centred)->AddComponent<platform::Text>()->text = "<b>37</b>/100";
    }
    GameObject* bar = Widget("bar", row->transform(), centred);
    bar->AddComponent<platform::Image>();
    auto* slider = bar->AddComponent<platform::Slider>();
    GameObject* fill = Widget("fill", bar->transform(), RectTransform::Stretched());
    fill->AddComponent<platform::Image>();
    GameObject* handle = Widget("handle", bar->transform(), centred);
    handle->AddComponent<platform::Image>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->SetValue(0.37f);
    Widget("done", row->transform(), centred)->AddComponent<platform::Image>();
  }
}

// The scroll view's content: a column of rows fitted to their content.
void BuildScrollList(int rows) {
  const ScrollColumn list = BuildScrollColumn();
  GameObject* content = list.content;
  list.column->spacing = 12;
  list.column->padding = {24, 24, 24, 24};
  list.scroll->movementType = platform::ScrollRect::MovementType::Elastic;

  // One byte for each of the 96 x 96 pixels. The icons name this sprite and have no LayoutElement,
  // so their size in the row has to come from it.
  platform::UISprites::Register("bench-icon", {96, 96}, std::vector<std::uint8_t>(96 * 96, 255));
  const RectTransform::Values loose{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}};
  for (int i = 0; i < rows; ++i) {
    GameObject* row = Widget("row", content->transform(), loose);
    row->AddComponent<platform::Image>();
    // With forced expansion off, spare width goes only to children that ask for it, here the
    // middle column.
    auto* line = row->AddComponent<platform::HorizontalLayoutGroup>();
    line->padding = {16, 16, 16, 16};
    line->spacing = 16;
    line->childForceExpandWidth = false;
    line->childForceExpandHeight = false;
    auto* icon = Widget("icon", row->transform(), loose)->AddComponent<platform::Image>();
    icon->sprite = "bench-icon";
    GameObject* middle = Widget("middle", row->transform(), loose);
    middle->AddComponent<platform::VerticalLayoutGroup>()->childForceExpandHeight = false;
    // The only flexible child: it takes the width the icon and the amount leave, and that width
    // decides where the description wraps.
    middle->AddComponent<platform::LayoutElement>()->flexibleWidth = 1;
    auto* description = Widget("description", middle->transform(), loose)->AddComponent<platform::Text>();
    // The level makes each text different, and every third row gets the longer ending, so row
    // heights vary: row 0 asks for level 5 with the rings, row 1 for level 8 without.
    description->text = "Reach level " + std::to_string(5 + i * 3) + " without losing a ball" +
                        (i % 3 == 0 ? ", and smash three rings in a row on the way there" : "");
    GameObject* bar = Widget("bar", middle->transform(), loose);
    auto* fill = bar->AddComponent<platform::Image>();
    fill->type = platform::ImageType::Filled;
    fill->fillMethod = platform::FillMethod::Horizontal;
    // The same i % 10 feeds the amount below: row 37 shows a bar at 0.7 and 7/10.
    fill->SetFillAmount(static_cast<float>(i % 10) / 10);
    bar->AddComponent<platform::LayoutElement>()->preferredHeight = 24;
    auto* amount = Widget("amount", row->transform(), loose)->AddComponent<platform::Text>();
    amount->text = "<b>" + std::to_string(i % 10) + "</b>/10";
  }
}

// The first frame runs before the loop, so building and first placing the widgets is not timed.
// Nothing changes between the timed passes.
void BM_UiLayoutPass1kWidgets(benchmark::State& state) {
  Stage stage;
  BuildAchievementsList();
  stage.Frame();
  for (auto _ : state) platform::Canvas::ForceUpdateCanvases();
}
BENCHMARK(BM_UiLayoutPass1kWidgets)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast1kWidgets(benchmark::State& state) {
  Stage stage;
  BuildAchievementsList();
  stage.Frame();
  // DoNotOptimize keeps the compiler from dropping a hit test whose result nobody reads.
  for (auto _ : state) benchmark::DoNotOptimize(platform::UIRaycaster::Raycast({540, 960}));
}
BENCHMARK(BM_UiRaycast1kWidgets)->Unit(benchmark::kMicrosecond);

// A finger dragging the list up and down, 10 px a frame: routing, scrolling and the
// canvas's own layout pass over every row.
void DragFrames(Stage& stage, int& step) {
  // The height climbs from 600 to 990 over 40 steps and then returns in one: step 39 gives 990,
  // step 40 gives 600. The move is fed before the frame that routes it.
  platform::InputFeed::FingerMove(0, {540, 600.0f + static_cast<float>(step++ % 40) * 10});
  stage.Frame();
}

void BM_UiScrollList100RowsFrame(benchmark::State& state) {
  Stage stage;
  BuildScrollList(100);
  stage.Frame();
  // The press gets an untimed frame of its own, so the timed frames hold only moves of a finger
  // already down.
  platform::InputFeed::FingerDown(0, {540, 600});
  stage.Frame();
  int step = 0;
  for (auto _ : state) DragFrames(stage, step);
}
BENCHMARK(BM_UiScrollList100RowsFrame)->Unit(benchmark::kMicrosecond);

// The same drag reported as one median. The long return comes once in 40 frames, so it hardly
// weighs on the median of 100 or 500.
const bench::Scenario scrollList("ui_scroll_list", [](bool quick) {
  Stage stage;
  BuildScrollList(100);
  stage.Frame();
  platform::InputFeed::FingerDown(0, {540, 600});
  stage.Frame();
  int step = 0;
  bench::ReportFigure("ui_scroll_list_100_rows_frame_us",
                      bench::MedianMicros(quick ? 100 : 500, [&] { DragFrames(stage, step); }), "us");
});

// Three figures from one stage. The order matters: the layout pass and the hit test are measured
// before any finger goes down, on a list at rest.
const bench::Scenario headline("ui", [](bool quick) {
  const int iterations = quick ? 100 : 500;
  Stage stage;
  BuildAchievementsList();
  stage.Frame();
  bench::ReportFigure("ui_layout_pass_1k_widgets_us",
                      bench::MedianMicros(iterations, [] { platform::Canvas::ForceUpdateCanvases(); }), "us");
  bench::ReportFigure("ui_raycast_1k_widgets_us",
                      bench::MedianMicros(iterations,
                                          [] {
                                            benchmark::DoNotOptimize(platform::UIRaycaster::Raycast({540, 960}));
                                          }),
                      "us");
  // A finger dragging the list up and down: routing, scrolling and the canvas's own pass.
  platform::InputFeed::FingerDown(0, {540, 960});
  stage.Frame();
  int step = 0;
  bench::ReportFigure(
      "ui_frame_dragging_list_us",
      bench::MedianMicros(iterations,
                          [&] {
                            // Starts at the height of the press, so the first timed frame moves
                            // nothing; the later ones run up to 1350.
                            platform::InputFeed::FingerMove(0, {540, 960.0f + static_cast<float>(step++ % 40) * 10});
                            stage.Frame();
                          }),
      "us");
});

}  // namespace
