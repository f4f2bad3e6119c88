#include "scenes/debug_tools.h"

#include "debug/console.h"
#include "debug/exception_handler.h"
#include "perf/camera_resolution.h"
#include "perf/debug_info_text.h"
#include "perf/fps_counter.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/scene_kit.h"
#include "shared/tags.h"

namespace torre {
namespace {

// Half a second a reading: a slow device falls back after 20 seconds of low readings.
constexpr float kFpsPeriodSeconds = 0.5f;
constexpr int kLabelSortingOrder = 10;  // over every screen of the game

bool& DebugInfoShown() {
  static bool shown = false;
  return shown;
}

void BuildDebugInfoLabel() {
  platform::GameObject* canvas = platform::CreateUIObject("DebugCanvas");
  canvas->AddComponent<platform::Canvas>()->sortingOrder = kLabelSortingOrder;
  // On the left, between the start prompt and the end screens' panels, so it covers no
  // text of theirs; on a dark plate that keeps it readable over any pattern.
  platform::Image* plate =
      kit::Panel("DebugInfoPlate", canvas->transform(), {0, 0.4f}, {250, 0}, {460, 150}, {0, 0, 0, 0.45f});
  plate->raycastTarget = false;  // a tap on it still starts the run
  platform::Text* text =
      kit::Label("DebugInfoText", plate->transform(), {0.5f, 0.5f}, {0, 0}, {430, 140}, 26, {1, 1, 1, 1});
  text->alignment = platform::TextAnchor::MiddleLeft;
  text->gameObject()->tag = tags::kDebugInfoText;
  text->gameObject()->AddComponent<DebugInfoText>()->text = text;
}

}  // namespace

void SetDebugInfoShown(bool shown) {
  DebugInfoShown() = shown;
}

void BuildDebugTools() {
  if (DebugInfoShown()) BuildDebugInfoLabel();
  // By its tag: cameras register as main only once the scene's build ends.
  if (platform::GameObject* eye = platform::GameObject::FindWithTag("MainCamera")) {
    eye->AddComponent<CameraResolution>();
    eye->AddComponent<FPSCounter>()->frequency = kFpsPeriodSeconds;
  }
  // The console shares the exception logger's object and so its life: one list of
  // messages for the whole run, not one per attempt (a reload's copy takes its console
  // with it when it removes itself).
  platform::GameObject* aids = platform::GameObject::Create("DebugAids");
  aids->AddComponent<Console>();
  aids->AddComponent<ExceptionHandler>();
}

}  // namespace torre
