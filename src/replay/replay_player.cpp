/*
 * Drives a run from its recording with two cursors that only move forward, one over the events and
 * one over the hashes. BeginFrame applies what was recorded up to the coming frame and returns its
 * length; Render then compares the state once the frame has played. Both number frames from the
 * engine's frame count at construction, so the player has to be built just before the first
 * recorded frame.
 */
#include "replay/replay_player.h"

#include "platform/core/time.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "replay/state_hash.h"

namespace torre::replay {

ReplayPlayer::ReplayPlayer(platform::Engine& engine, const Replay& replay)
    : engine_(engine), replay_(replay), firstFrameCount_(platform::Time::frameCount()) {
  // Each frame compares only the next hash: one it could never reach would leave every
  // later one uncompared, and the run would seem to match.
  if (const std::string unchecked = UncheckedFrames(replay_); !unchecked.empty()) {
    // Thrown before anything is registered: a constructor that throws gets no destructor call to
    // undo it.
    throw ReplayError("cannot be checked as it plays (" + unchecked + ")");
  }
  engine_.AddSystem(this);
  platform::InputFeed::SetLiveEventsIgnored(true);
  // The size the first scene was built for: it is built before the first frame.
  for (const TapeEvent& event : replay_.events) {
    // nextEvent_ stays at 0, so BeginFrame applies this screen change again with frame 1's other
    // events.
    if (event.frame != 1) break;
    if (const auto* screen = std::get_if<ScreenChange>(&event.what)) {
      SetScreen(*screen);
      break;
    }
  }
}

void ReplayPlayer::SetScreen(const ScreenChange& screen) {
  platform::Screen::SetSize(screen.width, screen.height);
  platform::Screen::SetRefreshRate(screen.refreshRate);
}

ReplayPlayer::~ReplayPlayer() {
  platform::InputFeed::SetLiveEventsIgnored(false);
  engine_.RemoveSystem(this);
}

std::uint32_t ReplayPlayer::framesPlayed() const {
  return static_cast<std::uint32_t>(platform::Time::frameCount() - firstFrameCount_);
}

float ReplayPlayer::BeginFrame(float) {
  // The engine has not counted the coming frame yet, hence the + 1; by Render it has.
  const std::uint32_t frame = framesPlayed() + 1;
  for (; nextEvent_ < replay_.events.size() && replay_.events[nextEvent_].frame <= frame; ++nextEvent_) {
    const auto& what = replay_.events[nextEvent_].what;
    if (const auto* input = std::get_if<platform::InputEvent>(&what)) {
      platform::InputFeed::Replay(*input);
    } else if (const auto* app = std::get_if<ApplicationChange>(&what)) {
      platform::SendApplicationEvent(engine_, app->event, app->on);
    } else if (const auto* screen = std::get_if<ScreenChange>(&what)) {
      SetScreen(*screen);
    } else {
      frameSeconds_ = std::get<FrameTime>(what).seconds;
    }
  }
  return frameSeconds_;
}

void ReplayPlayer::Render() {
  const std::uint32_t frame = framesPlayed();
  if (divergedAt_ || nextCheck_ >= replay_.checks.size() || replay_.checks[nextCheck_].frame != frame) return;
  if (replay_.checks[nextCheck_++].hash == StateHash()) {
    lastMatch_ = frame;
    return;
  }
  // Ends the checks: later calls return early, so the first difference is the one kept.
  divergedAt_ = frame;
  engine_.RequestQuit();
}

std::string ReplayPlayer::DivergenceMessage() const {
  if (!divergedAt_) return {};
  std::string line = "the replay parted ways with the recording at frame " + std::to_string(*divergedAt_);
  // Frames count from 1, so 0 means nothing has matched. With hashes at 10 and 20, a difference at
  // 20 reports 10 as the last match.
  line +=
      lastMatch_ > 0 ? " (it last matched at frame " + std::to_string(lastMatch_) + ")" : " (the first frame checked)";
  return line;
}

}  // namespace torre::replay
