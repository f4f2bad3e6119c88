#pragma once
// The frame-rate counter: every `frequency` seconds of real time it measures the
// frames per second of that period and, unless the application is paused or out of
// focus, hands the reading to the main camera's CameraResolution and the debug label.
#include <optional>

#include "perf/camera_resolution.h"
#include "perf/debug_info_text.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace torre {

class FPSCounter : public platform::Component {
 public:
  platform::Ref<CameraResolution> cr;  // from the main camera, on the first frame
  platform::Ref<DebugInfoText> dit;    // the debug label, when the scene has one
  bool enable = true;                  // false: nothing is measured
  float frequency = 0.5f;              // one measuring period, in seconds of real time
  int fps = 0;                         // the last reading
  bool isPaused = false;               // paused or out of focus: readings are not sent

  void Start() override;
  void OnApplicationFocus(bool focused) override { isPaused = !focused; }
  void OnApplicationPause(bool paused) override { isPaused = paused; }

  void SendFPS();

 private:
  platform::Routine CountFPS();
};

// Frames over seconds, to the nearest integer with ties to even; nullopt for a period
// in which no real time passed.
[[nodiscard]] std::optional<int> FramesPerSecond(int frames, double seconds);

}  // namespace torre
