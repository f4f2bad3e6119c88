#pragma once
// Plays a recording back: before each frame it feeds the events recorded for it (the
// live ones, the window's and the bot's, are dropped meanwhile) and sets the frame's
// screen and time; at the end of every hashed frame it compares the state with the
// recording's and, at the first difference, says so in one line and asks the engine to
// quit. Main thread only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "replay/replay_file.h"
#include "replay/run_tape.h"

namespace torre::replay {

class ReplayPlayer final : public RunTape, public platform::EngineSystem {
 public:
  // Throws ReplayError when the recorded hashes cannot all be compared (UncheckedFrames).
  ReplayPlayer(platform::Engine& engine, const Replay& replay);
  ~ReplayPlayer() override;
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  float BeginFrame(float liveSeconds) override;
  void WindowEvent(platform::ApplicationEvent, bool) override {}
  [[nodiscard]] bool finished() const override { return divergedAt_ || framesPlayed() >= replay_.frames; }
  void Render() override;

  // The first hashed frame whose state differed from the recording's, if any.
  [[nodiscard]] std::optional<std::uint32_t> divergedAt() const { return divergedAt_; }
  // The line that says where the replay parted ways ("" while it has not).
  [[nodiscard]] std::string DivergenceMessage() const;
  [[nodiscard]] std::uint32_t framesPlayed() const;

 private:
  static void SetScreen(const ScreenChange& screen);

  platform::Engine& engine_;
  const Replay& replay_;
  int firstFrameCount_;
  std::size_t nextEvent_ = 0;
  std::size_t nextCheck_ = 0;
  float frameSeconds_ = 0;
  std::optional<std::uint32_t> divergedAt_;
  std::uint32_t lastMatch_ = 0;
};

}  // namespace torre::replay
