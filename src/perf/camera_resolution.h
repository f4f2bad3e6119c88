#pragma once
// The resolution guard on the main camera: judges each frame-rate reading against a
// minimum that depends on the display's refresh rate, and after kLowReadingsForFallback
// low readings in a row draws the game at 80 % of the size it started with, once per
// application run (Settings::resolutionChanged survives scene reloads).
#include <glm/glm.hpp>

#include "perf/debug_info_text.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace torre {

class CameraResolution : public platform::Component {
 public:
  static constexpr int kLowReadingsForFallback = 40;
  static constexpr float kFallbackScale = 0.8f;

  platform::Ref<DebugInfoText> dit;  // the debug label, when the scene has one
  int baseWidth = 0;                 // screen size and refresh rate when the component started
  int baseHeight = 0;
  int displayRefreshRate = 0;
  int timesFramesBelowMinimumInARow = 0;

  void Start() override;
  void CheckFPSAndResolution(int fps);
  void ChangeResolution();
};

// Whether `fps` is too low on a display of `refreshRate` Hz: 25 or less on a 30 Hz
// display (28 to 32), 40 or less on 58 Hz and faster; other displays are never judged low.
[[nodiscard]] bool IsLowReading(int fps, int refreshRate);
// `size` scaled by the fallback factor in single precision, ties to the even pixel.
[[nodiscard]] glm::ivec2 FallbackResolution(glm::ivec2 size);

}  // namespace torre
