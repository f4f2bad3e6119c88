/*
 * Formats the frame-rate facts and writes them to the on-screen label; CameraResolution sets the
 * low count directly, and SetFPS redraws with whatever count is there by then.
 */
#include "perf/debug_info_text.h"

#include "platform/device/screen.h"

namespace torre {

std::string DebugInfoLines(int fps, int refreshRate, int width, int height, int timesFramesBelowMinimum) {
  return "fps: " + std::to_string(fps) + "\nrefreshRate: " + std::to_string(refreshRate) +
         "\nscreenResolution: " + std::to_string(width) + "x" + std::to_string(height) +
         "\ntimesFramesBelowMinimum: " + std::to_string(timesFramesBelowMinimum);
}

void DebugInfoText::SetFPS(int reading) {
  fps = reading;
  UpdateText();
}

void DebugInfoText::UpdateText() {
  platform::Text* label = text.get();
  // With no label attached, the reading is still stored, just not drawn.
  if (!label) return;
  label->text = DebugInfoLines(fps, platform::Screen::refreshRate(), platform::Screen::width(),
                               platform::Screen::height(), timesFramesBelowMinimum);
}

}  // namespace torre
