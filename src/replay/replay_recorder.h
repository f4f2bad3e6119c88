#pragma once
// Records a run as it plays: every input event (the window's, the bot's, a test's),
// window event, screen change and frame time, with the frame it came before, and the
// state hash every kHashInterval frames. Main thread only.
#include <cstdint>
#include <filesystem>

#include "platform/core/engine.h"
#include "replay/replay_file.h"
#include "replay/run_tape.h"

namespace torre::replay {

class ReplayRecorder final : public RunTape, public platform::EngineSystem {
 public:
  // `header` holds what shapes the run (version, options, start time and data); the
  // recording starts with the next frame.
  ReplayRecorder(platform::Engine& engine, Replay header);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  float BeginFrame(float liveSeconds) override;
  void WindowEvent(platform::ApplicationEvent event, bool on) override;
  [[nodiscard]] bool finished() const override { return false; }
  void Render() override;

  // The run so far (its end digest still to be set).
  [[nodiscard]] Replay Take() const;

 private:
  // The frame an event arriving now comes before.
  [[nodiscard]] std::uint32_t nextFrame() const;
  void NoteScreen();

  platform::Engine& engine_;
  Replay replay_;
  int firstFrameCount_;  // Time::frameCount() when the recording began
  ScreenChange screen_{0, 0, 0};
  float frameSeconds_ = -1;
};

}  // namespace torre::replay
