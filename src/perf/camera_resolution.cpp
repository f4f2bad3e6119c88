/*
 * Lowers the drawing resolution once, after an unbroken run of low frame-rate readings. Start
 * records the screen size and refresh rate that the later decisions use. CheckFPSAndResolution
 * counts the low readings, copies the count to the debug label and calls ChangeResolution at the
 * limit. The shared flag Settings::resolutionChanged then turns further checks away.
 */
#include "perf/camera_resolution.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/screen.h"
#include "shared/tags.h"
#include "themes/settings.h"

namespace torre {

bool IsLowReading(int fps, int refreshRate) {
  const bool thirtyHertz = refreshRate >= 28 && refreshRate <= 32;
  return (thirtyHertz && fps <= 25) || (refreshRate >= 58 && fps <= 40);
}

glm::ivec2 FallbackResolution(glm::ivec2 size) {
  // nearbyint keeps the default rounding mode: to nearest, ties to even.
  const auto scaled = [](int pixels) {
    // Rounding rather than truncating: 1336 pixels scale to about 1068.8 and give 1069, where the
    // cast alone would give 1068.
    return static_cast<int>(std::nearbyint(static_cast<float>(pixels) * CameraResolution::kFallbackScale));
  };
  return {scaled(size.x), scaled(size.y)};
}

void CameraResolution::Start() {
  if (platform::GameObject* label = platform::GameObject::FindWithTag(tags::kDebugInfoText)) {
    dit = label->GetComponent<DebugInfoText>();
  }
  baseWidth = platform::Screen::width();
  baseHeight = platform::Screen::height();
  displayRefreshRate = platform::Screen::refreshRate();
  platform::Debug::Log("CameraResolution: baseWidth = " + std::to_string(baseWidth) + ", baseHeight = " +
                       std::to_string(baseHeight) + ", displayRefreshRate = " + std::to_string(displayRefreshRate));
}

void CameraResolution::CheckFPSAndResolution(int fps) {
  if (Settings::resolutionChanged) {
    platform::Debug::Log("CameraResolution: Ya se cambio la resolución, cancelando chequeo.");
    return;
  }
  if (IsLowReading(fps, displayRefreshRate)) {
    platform::Debug::Log("CameraResolution: FPS por debajo del minimo");
    ++timesFramesBelowMinimumInARow;
  } else {
    // One good reading discards the run: after 39 low readings and a good one, another 40 are
    // needed.
    timesFramesBelowMinimumInARow = 0;
  }
  // Copied before ChangeResolution zeroes the count, so the label receives 40 on the reading that
  // triggers the fallback.
  if (DebugInfoText* label = dit.get()) label->timesFramesBelowMinimum = timesFramesBelowMinimumInARow;
  if (timesFramesBelowMinimumInARow == kLowReadingsForFallback) ChangeResolution();
}

void CameraResolution::ChangeResolution() {
  if (Settings::resolutionChanged) return;
  const glm::ivec2 size = FallbackResolution({baseWidth, baseHeight});
  platform::Screen::SetResolution(size.x, size.y, true);
  Settings::resolutionChanged = true;
  timesFramesBelowMinimumInARow = 0;
}

}  // namespace torre
