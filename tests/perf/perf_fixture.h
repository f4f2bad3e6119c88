#pragma once
// A main camera carrying the resolution guard on a 1080 x 1920 screen of a chosen
// refresh rate, with the fallback not yet taken in this "application run".
#include <glm/glm.hpp>

#include "perf/camera_resolution.h"
#include "perf/debug_info_text.h"
#include "perf/fps_counter.h"
#include "platform/core/game_object.h"
#include "platform/device/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shared/tags.h"
#include "support/engine_fixture.h"
#include "themes/settings.h"

namespace perf_test {

class PerfTest : public testing_support::EngineTest {
 protected:
  PerfTest() {
    torre::Settings::resolutionChanged = false;
    platform::Screen::SetSize(1080, 1920);
    platform::Screen::SetRefreshRate(60);
  }
  ~PerfTest() override {
    torre::Settings::resolutionChanged = false;
    platform::Screen::SetSize(1080, 1920);
    platform::Screen::SetRefreshRate(60);
  }

  // The main camera with its guard, started.
  torre::CameraResolution* MakeCamera(int refreshRate = 60) {
    platform::Screen::SetRefreshRate(refreshRate);
    platform::GameObject* eye = platform::GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<platform::Camera>();
    auto* guard = eye->AddComponent<torre::CameraResolution>();
    Step();
    return guard;
  }

  // The label tagged for the monitor to find.
  torre::DebugInfoText* MakeLabel() {
    platform::GameObject* object = platform::CreateUIObject("DebugInfoText");
    object->tag = torre::tags::kDebugInfoText;
    auto* label = object->AddComponent<torre::DebugInfoText>();
    label->text = object->AddComponent<platform::Text>();
    return label;
  }

  static void Feed(torre::CameraResolution& guard, int fps, int times) {
    for (int i = 0; i < times; ++i) guard.CheckFPSAndResolution(fps);
  }

  [[nodiscard]] static glm::ivec2 ScreenSize() { return {platform::Screen::width(), platform::Screen::height()}; }
};

}  // namespace perf_test
