#pragma once
// The optional debug label: the last frame-rate reading, the display's refresh rate,
// the resolution the game draws at, and the run of low readings.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace torre {

class DebugInfoText : public platform::Component {
 public:
  platform::Ref<platform::Text> text;  // the label this component writes
  int fps = 0;                         // the last reading shown
  int timesFramesBelowMinimum = 0;     // written by CameraResolution with every reading it judges

  void SetFPS(int reading);
  // Reads the refresh rate and the resolution now, so the label shows a fallback at once.
  void UpdateText();
};

// The label's text for these values, one fact a line.
[[nodiscard]] std::string DebugInfoLines(int fps, int refreshRate, int width, int height, int timesFramesBelowMinimum);

}  // namespace torre
