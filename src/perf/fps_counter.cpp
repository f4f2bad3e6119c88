/*
 * Measures the frame rate in a coroutine that Start launches. CountFPS takes the frame count and
 * the real time on both sides of a wait, and FramesPerSecond turns the differences into a reading.
 * SendFPS hands it to the camera's guard before the label gets it.
 */
#include "perf/fps_counter.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "shared/tags.h"

namespace torre {

std::optional<int> FramesPerSecond(int frames, double seconds) {
  if (seconds <= 0) return std::nullopt;
  return static_cast<int>(std::nearbyint(frames / seconds));
}

void FPSCounter::Start() {
  if (!enable) return;
  if (platform::Camera* camera = platform::Camera::main()) cr = camera->gameObject()->GetComponent<CameraResolution>();
  if (platform::GameObject* label = platform::GameObject::FindWithTag(tags::kDebugInfoText)) {
    dit = label->GetComponent<DebugInfoText>();
  }
  StartCoroutine(CountFPS());
}

platform::Routine FPSCounter::CountFPS() {
  while (true) {
    const int startFrame = platform::Time::frameCount();
    // The elapsed time is measured because a wait can overrun its period: 31 frames in 0.52
    // seconds give 60, while dividing by the nominal 0.5 would give 62.
    const double startTime = platform::Time::realtimeSinceStartup();
    co_await platform::WaitForSecondsRealtime{frequency};
    // A zero period on a clock that did not move gives no reading, not a division by zero.
    const std::optional<int> reading =
        FramesPerSecond(platform::Time::frameCount() - startFrame, platform::Time::realtimeSinceStartup() - startTime);
    if (!reading) continue;
    fps = *reading;
    // The loop keeps measuring during a pause, so sending resumes with the first period that ends
    // after it.
    if (isPaused || !enable) continue;
    SendFPS();
    if (DebugInfoText* label = dit.get()) label->SetFPS(fps);
  }
}

void FPSCounter::SendFPS() {
  platform::Debug::Log("FPSCounter: Mandando FPS (" + std::to_string(fps) + ") a CameraResolution para que chequee.");
  if (CameraResolution* guard = cr.get()) guard->CheckFPSAndResolution(fps);
}

}  // namespace torre
