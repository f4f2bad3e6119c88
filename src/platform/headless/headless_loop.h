#pragma once
// The frame loop without a window: a scripted clock advanced by a fixed frame time
// (1/60 s unless told otherwise) and input that tests or the bot script. A run here
// keeps every time rule of the game however fast it goes.
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/clock.h"
#include "platform/core/engine.h"

namespace platform {

class HeadlessLoop {
 public:
  explicit HeadlessLoop(Engine& engine, std::shared_ptr<ScriptedClock> clock, float frameSeconds = 1.0f / 60);

  [[nodiscard]] ScriptedClock& clock() { return *clock_; }
  [[nodiscard]] float frameSeconds() const { return frameSeconds_; }

  // One frame: the clock moves on, this frame's input is built, the engine runs.
  void RunFrame() { RunFrame(frameSeconds_); }
  // One frame that takes `seconds` (a replay plays each frame's recorded time).
  void RunFrame(float seconds);
  void RunFrames(int frames);
  void RunSeconds(double seconds);
  // Runs frames until `done` says so or `maxFrames` have run; true if `done` was met.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);

  // Scripted fingers, in screen pixels (origin bottom-left).
  void Press(glm::vec2 position, int fingerId = 0);
  void MoveTo(glm::vec2 position, int fingerId = 0);
  void Release(int fingerId = 0);
  // Down on one frame, up on the next.
  void Tap(glm::vec2 position, int fingerId = 0);
  // Presses at `from`, moves to `to` over `frames` frames, releases.
  void Drag(glm::vec2 from, glm::vec2 to, int frames, int fingerId = 0);

 private:
  Engine& engine_;
  std::shared_ptr<ScriptedClock> clock_;
  float frameSeconds_;
  glm::vec2 fingerPositions_[10]{};
};

}  // namespace platform
