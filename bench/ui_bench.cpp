// UI model: the layout pass and hit tests over a screen the size of the achievements
// list (108 rows of nine widgets under a scroll view), and a frame dragging that list.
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
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_raycaster.h"
#include "platform/ui/vertical_layout_group.h"

namespace {

using platform::GameObject;
using platform::RectTransform;

struct Stage {
  std::shared_ptr<platform::ScriptedClock> clock = std::make_shared<platform::ScriptedClock>();
  std::shared_ptr<platform::Clock> previous = platform::Clock::Install(clock);
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
  double now = 0;

  Stage() {
    platform::InputFeed::Reset();
    platform::Screen::SetSize(1080, 1920);
  }
  ~Stage() {
    engine.reset();
    platform::InputFeed::Reset();
    platform::Clock::Install(previous);
  }
  void Frame() {
    now += 1.0 / 60;
    clock->Advance(1.0 / 60);
    platform::InputFeed::BeginFrame(now);
    engine->Frame(1.0f / 60);
  }
};

GameObject* Widget(const char* name, platform::Transform& parent, RectTransform::Values values) {
  GameObject* object = platform::CreateUIObject(name, &parent);
  object->GetComponent<RectTransform>()->SetValues(values);
  return object;
}

void BuildAchievementsList() {
  GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
  GameObject* root = platform::CreateUIObject("canvas");
  root->AddComponent<platform::Canvas>();
  GameObject* view = Widget("view", root->transform(), RectTransform::Stretched());
  view->AddComponent<platform::Image>();
  view->AddComponent<platform::RectMask2D>();
  GameObject* content = Widget("content", view->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
  auto* column = content->AddComponent<platform::VerticalLayoutGroup>();
  column->spacing = 10;
  column->childForceExpandHeight = false;
  content->AddComponent<platform::ContentSizeFitter>()->verticalFit =
      platform::ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->AddComponent<platform::ScrollRect>();
  scroll->content = content->GetComponent<RectTransform>();
  scroll->horizontal = false;

  const RectTransform::Values centred{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 60}};
  for (int i = 0; i < 108; ++i) {
    GameObject* row = Widget("row", content->transform(), centred);
    row->AddComponent<platform::Image>();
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
  for (auto _ : state) benchmark::DoNotOptimize(platform::UIRaycaster::Raycast({540, 960}));
}
BENCHMARK(BM_UiRaycast1kWidgets)->Unit(benchmark::kMicrosecond);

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
                            platform::InputFeed::FingerMove(0, {540, 960.0f + static_cast<float>(step++ % 40) * 10});
                            stage.Frame();
                          }),
      "us");
});

}  // namespace
