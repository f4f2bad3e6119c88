/*
 * Carries one recording or one replay from launch to exit status. ForReplay or ForRecord makes the
 * session, PrepareDataFolder fixes the saves it starts from, Start hands the runner a tape, Stop
 * collects the tape's results and Conclude writes the recording or judges the replay. The calls
 * must come in that order, because each leaves state in the session for the next. `replay_` is the
 * shared record: a header being filled in when recording, the file's contents when replaying.
 */
#include "app/replay_session.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/device/device.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/save_target.h"
#include "platform/storage/scratch_folder.h"
#include "replay/data_snapshot.h"

namespace torre {
namespace {

constexpr int kUsageError = 2;

void Say(const std::string& line) {
  std::fprintf(stderr, "torre: %s\n", line.c_str());
}

}  // namespace

ReplaySession::ReplaySession(ReplaySession&&) noexcept = default;
ReplaySession& ReplaySession::operator=(ReplaySession&&) noexcept = default;

ReplaySession::~ReplaySession() = default;

std::optional<ReplaySession> ReplaySession::ForReplay(LaunchOptions& options, int& exitCode) {
  ReplaySession session;
  session.file_ = options.replay;
  const auto refuse = [&](const std::string& why) {
    Say(session.file_.string() + ": " + why);
    exitCode = kUsageError;
    return std::nullopt;
  };
  try {
    session.replay_ = replay::ReadReplayFile(session.file_);
  } catch (const replay::ReplayError& e) {
    return refuse(e.what());
  }
  if (session.replay_.gameVersion != TORRE_VERSION) {
    return refuse("recorded by torre " + replay::Printable(session.replay_.gameVersion) +
                  "; this is torre " TORRE_VERSION ", which plays only its own recordings");
  }
  const replay::RunOptions& run = session.replay_.options;
  // A recorded limit of 0 means no limit, so there is nothing to check against: attempt 5 is
  // refused for a run of 3 and accepted for an unlimited one.
  if (options.replayFromAttempt > 0 && run.attempts > 0 && options.replayFromAttempt > run.attempts) {
    return refuse("--replay-from-attempt " + std::to_string(options.replayFromAttempt) +
                  ": the run was recorded with --attempts " + std::to_string(run.attempts));
  }
  // From here on the caller's options describe the recorded run, so the runner needs no separate
  // path for a replay's settings.
  options.ads = run.ads;
  options.language = run.language;
  options.autoplay = run.autoplay;
  options.attempts = run.attempts;
  options.seed = run.seed;
  options.debug = run.debug;
  options.frames = static_cast<int>(session.replay_.frames);
  if (options.dataDir.empty()) {
    // Never the player's own saves: a folder of the replay's own, gone afterwards.
    try {
      // The session owns this folder, and main() declares the session before the folder's lock, so
      // the lock is let go before the folder is.
      session.temporaryDataDir_ =
          std::make_unique<platform::ScratchFolder>(platform::ThrowawayFolderRoot(), "torre-replay");
    } catch (const std::system_error& e) {
      return refuse(std::string("no temporary data folder: ") + e.what());
    }
    options.dataDir = session.temporaryDataDir_->path();
  }
  exitCode = 0;
  return session;
}

std::optional<ReplaySession> ReplaySession::ForRecord(const LaunchOptions& options, int& exitCode) {
  ReplaySession session;
  session.recording_ = true;
  session.file_ = options.record;
  // Found out now, not when the run is over and its recording would be lost.
  const auto refuse = [&](const std::string& why) {
    Say("--record: " + why);
    exitCode = kUsageError;
    return std::nullopt;
  };
  // Made absolute first, because the parent of a bare name such as "run.rec" is an empty path,
  // which access() would reject.
  const std::filesystem::path folder = std::filesystem::absolute(session.file_).parent_path();
  // Written only over a regular file (or through a link to one), as a save is.
  if (const platform::SaveTarget there = platform::InspectSaveTarget(session.file_); !there.writable()) {
    return refuse(session.file_.string() + " is " + there.Describe());
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return refuse("cannot write into " + folder.string() + ": " + std::strerror(errno));
  }
  replay::Replay& header = session.replay_;
  header.gameVersion = TORRE_VERSION;
  // Without --lang the device's language is stored, so a replay does not depend on the language of
  // the machine it runs on. The seed is already set, as main() draws one before calling this.
  header.options = {options.ads,      options.language.value_or(platform::Device::systemLanguage()),
                    options.autoplay, options.attempts,
                    options.seed,     !options.headless,
                    options.debug};
  header.startTime = platform::SystemClock().Now();
  exitCode = 0;
  return session;
}

bool ReplaySession::PrepareDataFolder() {
  if (const std::string problem = platform::DataDirectory::Problem(); !problem.empty()) {
    Say("the data folder " + problem + "; " + (recording_ ? "a recording" : "a replay") +
        " needs one that keeps files");
    return false;
  }
  dataDir_ = platform::DataDirectory::Get();
  try {
    // Taken before the game runs, so that it holds the saves the run begins with.
    replay::DataSnapshot now = replay::TakeSnapshot(dataDir_);
    if (recording_) {
      replay_.start = std::move(now);
      return true;
    }
    // Equality is tested before emptiness, so a recording that began with no saves matches an
    // empty folder and needs no restoring. An empty folder is otherwise filled from the recording;
    // one with different saves is refused, never overwritten.
    if (now == replay_.start) return true;
    if (now.empty()) {
      replay::RestoreSnapshot(dataDir_, replay_.start);
      return true;
    }
    Say("the data folder " + dataDir_.string() + " holds other saves than the replay began with (" +
        now.FirstDifference(replay_.start) + " differs); replay into an empty folder with --data-dir");
  } catch (const std::exception& e) {
    Say("the data folder " + dataDir_.string() + ": " + e.what());
  }
  return false;
}

bool ReplaySession::autoCloseFullScreenAds(bool headless) const {
  // A replay follows how the recording was made, not how it is shown: a run recorded in a window
  // gives false even when replayed headless, where the caller passes true.
  return recording_ ? headless : !replay_.options.window;
}

replay::RunTape& ReplaySession::Start(platform::Engine& engine) {
  // The session owns the tape, so the reference returned here is valid only until Stop.
  if (recording_) return *(recorder_ = std::make_unique<replay::ReplayRecorder>(engine, replay_));
  return *(player_ = std::make_unique<replay::ReplayPlayer>(engine, replay_));
}

void ReplaySession::Stop() {
  // The results are copied out before the tapes are destroyed, because Conclude needs them after
  // the runner has returned. With no tape started this does nothing.
  if (recorder_) recorded_ = recorder_->Take();
  if (player_) {
    divergence_ = player_->DivergenceMessage();
    framesPlayed_ = player_->framesPlayed();
  }
  recorder_.reset();
  player_.reset();
}

int ReplaySession::Conclude(int runnerExitCode) {
  try {
    const replay::DataSnapshot end = replay::TakeSnapshot(dataDir_);
    if (recording_) {
      // No file is written in this case, and the runner's own status is passed on.
      if (!recorded_) return runnerExitCode;  // the run never started
      recorded_->endDigest = end.Digest();
      replay::WriteReplayFile(file_, *recorded_);
      return runnerExitCode;
    }
    const std::string where = file_.string() + ": ";
    // The checks go from the most telling to the least, and the first that fails is the one
    // reported. A replay stopped at frame 240 of 600 is reported as stopped, although its saves
    // probably differ too. Each failure replaces the runner's status with kDiverged.
    if (!divergence_.empty()) {
      Say(where + divergence_);
      return kDiverged;
    }
    if (framesPlayed_ < replay_.frames) {
      Say(where + "the replay stopped at frame " + std::to_string(framesPlayed_) + " of " +
          std::to_string(replay_.frames));
      return kDiverged;
    }
    if (end.Digest() != replay_.endDigest) {
      Say(where + "the replay ended with other saves than the recording did");
      return kDiverged;
    }
    Say(where + "the replay matched its recording, " + std::to_string(replay_.frames) + " frames");
    return runnerExitCode;
  } catch (const std::exception& e) {
    Say((recording_ ? "the recording " + file_.string() + " could not be written: " : "the replay's end: ") + e.what());
    return 1;
  }
}

}  // namespace torre
