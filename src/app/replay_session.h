#pragma once
// --record and --replay around a run: what main() prepares before the game starts, the
// tape the runners drive each frame, and what happens when the run has ended (the
// recording written; the replay's end checked against the recording's).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/launch_options.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "replay/replay_file.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "replay/run_tape.h"

namespace platform {
class ScratchFolder;
}  // namespace platform

namespace torre {

class ReplaySession {
 public:
  // Exit status of a replay that parted ways with its recording (or ended elsewhere).
  static constexpr int kDiverged = 3;

  // For --replay: reads the file and makes `options` the recorded run's (the data folder,
  // the window and full screen stay the player's; without --data-dir the replay plays in
  // a fresh temporary folder). Nullopt after one line on stderr, with `exitCode` 2.
  static std::optional<ReplaySession> ForReplay(LaunchOptions& options, int& exitCode);
  // For --record: the run's options as they stand. Nullopt after one line on stderr, with
  // `exitCode` 2, when FILE cannot be written.
  static std::optional<ReplaySession> ForRecord(const LaunchOptions& options, int& exitCode);
  ReplaySession(ReplaySession&&) noexcept;
  ReplaySession& operator=(ReplaySession&&) noexcept;
  ~ReplaySession();

  // With the data folder claimed, before anything reads it: a recording notes what the
  // folder holds; a replay puts the recorded start in place, or refuses a folder that
  // holds other saves. False after one line on stderr (exit status 2).
  [[nodiscard]] bool PrepareDataFolder();

  [[nodiscard]] bool replaying() const { return !recording_; }
  // A replay's frames so far, and all the recording's (what the window's controls show).
  [[nodiscard]] std::uint32_t framesPlayed() const { return player_ ? player_->framesPlayed() : framesPlayed_; }
  [[nodiscard]] std::uint32_t frames() const { return replay_.frames; }
  // The device's date and time the run starts at.
  [[nodiscard]] platform::LocalDateTime startTime() const { return replay_.startTime; }
  // Whether full-screen ads close by themselves (as they did in the recorded run).
  [[nodiscard]] bool autoCloseFullScreenAds(bool headless) const;

  // The tape for the runner's frames, made once the engine exists; Stop drops it before
  // the engine goes.
  [[nodiscard]] replay::RunTape& Start(platform::Engine& engine);
  void Stop();

  // After the run, with every save done: writes the recording, or checks the replay's end.
  // Returns the exit status (the runner's own when all is well).
  [[nodiscard]] int Conclude(int runnerExitCode);

 private:
  ReplaySession() = default;

  bool recording_ = false;
  std::filesystem::path file_;
  replay::Replay replay_;
  std::filesystem::path dataDir_;
  std::unique_ptr<platform::ScratchFolder> temporaryDataDir_;  // made for the replay, removed after it
  std::unique_ptr<replay::ReplayRecorder> recorder_;
  std::unique_ptr<replay::ReplayPlayer> player_;
  std::optional<replay::Replay> recorded_;  // what the recorder had when it stopped
  std::string divergence_;                  // why the replay stopped early, or empty
  std::uint32_t framesPlayed_ = 0;
};

}  // namespace torre
