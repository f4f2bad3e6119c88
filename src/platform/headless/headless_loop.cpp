/*
 * Drives the engine frame by frame without a window. Press, MoveTo and Release only hand events to
 * the shared InputFeed; game code sees them once the next RunFrame builds its picture of the
 * input. Tap and Drag therefore run frames themselves between their events.
 */
#include "platform/headless/headless_loop.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"

namespace platform {

HeadlessLoop::HeadlessLoop(Engine& engine, std::shared_ptr<ScriptedClock> clock, float frameSeconds)
    : engine_(engine), clock_(std::move(clock)), frameSeconds_(frameSeconds) {}

void HeadlessLoop::RunFrame(float seconds) {
  // The clock moves first so that BeginFrame gets this frame's time, and the input is built before
  // the engine reads it.
  clock_->Advance(seconds);
  InputFeed::BeginFrame(clock_->RealtimeSeconds());
  engine_.Frame(seconds);
}

void HeadlessLoop::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) RunFrame();
}

void HeadlessLoop::RunSeconds(double seconds) {
  // Part of a frame counts as a whole one: 0.51 s at 1/60 s is 30.6 frames and runs 31. The small
  // subtraction keeps a rounding error just above a whole number from adding a frame.
  RunFrames(static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-6)));
}

bool HeadlessLoop::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    RunFrame();
  }
  // One more check, so a condition met by the last frame still counts.
  return done();
}

void HeadlessLoop::Press(glm::vec2 position, int fingerId) {
  // Remembered because Release takes no position and lifts the finger where it last was.
  fingerPositions_[std::clamp(fingerId, 0, 9)] = position;
  InputFeed::FingerDown(fingerId, position);
}

void HeadlessLoop::MoveTo(glm::vec2 position, int fingerId) {
  fingerPositions_[std::clamp(fingerId, 0, 9)] = position;
  InputFeed::FingerMove(fingerId, position);
}

void HeadlessLoop::Release(int fingerId) {
  InputFeed::FingerUp(fingerId, fingerPositions_[std::clamp(fingerId, 0, 9)]);
}

void HeadlessLoop::Tap(glm::vec2 position, int fingerId) {
  Press(position, fingerId);
  RunFrame();
  Release(fingerId);
  RunFrame();
}

void HeadlessLoop::Drag(glm::vec2 from, glm::vec2 to, int frames, int fingerId) {
  Press(from, fingerId);
  RunFrame();
  frames = std::max(1, frames);
  for (int i = 1; i <= frames; ++i) {
    // From x = 0 to 100 over 4 frames this gives 25, 50, 75 and 100. With the press and the
    // release the drag runs 6 frames.
    MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)), fingerId);
    RunFrame();
  }
  Release(fingerId);
  RunFrame();
}

}  // namespace platform
