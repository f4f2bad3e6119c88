/*
 * Stamps what happens in a live run with the frame it precedes, and adds state hashes from Render.
 * Input comes in through an observer set by the constructor, while window events and frame times
 * come from direct calls. Take works on a copy, so recording can go on after it.
 */
#include "replay/replay_recorder.h"

#include "platform/core/time.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "replay/state_hash.h"

namespace torre::replay {

ReplayRecorder::ReplayRecorder(platform::Engine& engine, Replay header)
    : engine_(engine), replay_(std::move(header)), firstFrameCount_(platform::Time::frameCount()) {
  replay_.events.clear();
  replay_.checks.clear();
  engine_.AddSystem(this);
  NoteScreen();  // the size the first scene is built for
  platform::InputFeed::SetObserver([this](const platform::InputEvent& event) {
    replay_.events.push_back({nextFrame(), event});
  });
}

ReplayRecorder::~ReplayRecorder() {
  // The observer captures this, so it must be gone before the object is.
  platform::InputFeed::SetObserver(nullptr);
  engine_.RemoveSystem(this);
}

std::uint32_t ReplayRecorder::nextFrame() const {
  return static_cast<std::uint32_t>(platform::Time::frameCount() - firstFrameCount_ + 1);
}

void ReplayRecorder::NoteScreen() {
  const ScreenChange screen{platform::Screen::width(), platform::Screen::height(), platform::Screen::refreshRate()};
  if (screen == screen_) return;
  screen_ = screen;
  replay_.events.push_back({nextFrame(), screen});
}

float ReplayRecorder::BeginFrame(float liveSeconds) {
  NoteScreen();
  // Compared exactly, since playback must return the same bits; frameSeconds_ starts at -1 so that
  // the first real time is stored.
  if (liveSeconds != frameSeconds_) {
    frameSeconds_ = liveSeconds;
    replay_.events.push_back({nextFrame(), FrameTime{liveSeconds}});
  }
  return liveSeconds;
}

void ReplayRecorder::WindowEvent(platform::ApplicationEvent event, bool on) {
  replay_.events.push_back({nextFrame(), ApplicationChange{event, on}});
  platform::SendApplicationEvent(engine_, event, on);
}

void ReplayRecorder::Render() {
  // The counter already includes this frame: begun at 100, the tenth Render sees 110, nextFrame()
  // gives 11 and frame 10 is hashed.
  const std::uint32_t frame = nextFrame() - 1;
  if (frame % kHashInterval == 0) replay_.checks.push_back({frame, StateHash()});
}

Replay ReplayRecorder::Take() const {
  Replay replay = replay_;
  replay.frames = nextFrame() - 1;
  std::erase_if(replay.events,
                [&](const TapeEvent& e) { return e.frame > replay.frames; });  // came after the last frame
  return replay;
}

}  // namespace torre::replay
