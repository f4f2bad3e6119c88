// torre: the game in a window, or headless for tests, the bot and benchmarks.
#include <memory>
#include <optional>

#include "app/data_folder.h"
#include "app/desktop_runner.h"
#include "app/headless_runner.h"
#include "app/launch_options.h"
#include "app/launch_steps.h"
#include "app/process_signals.h"
#include "app/replay_session.h"
#include "app/start_up_stages.h"

// Takes the launch through its steps, each of which can end it with an exit status. The options
// come first, then the seed and any replay or recording, since a replay rewrites the options that
// everything later reads. The data folder is locked before its saves are compared or restored, and
// released after the session has concluded.
int main(int argc, char** argv) {
  torre::StartUpStages::Mark("main");
  torre::HandleProcessSignals();
  int exitCode = 0;
  auto options = torre::ParseLaunchOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  std::optional<torre::ReplaySession> session;
  if (!options->replay.empty()) {
    session = torre::ReplaySession::ForReplay(*options, exitCode);
  } else {
    torre::DrawSeedIfUnset(*options);
  }
  // The parser refuses --record with --replay, so this cannot replace a replay session or its exit
  // status.
  if (!options->record.empty()) session = torre::ReplaySession::ForRecord(*options, exitCode);
  if (exitCode != 0) return exitCode;

  torre::ApplySeedAndDataFolder(*options);
  std::unique_ptr<platform::DataDirectoryLock> dataFolderLock;  // held until the game ends
  if (!torre::ClaimDataFolder(dataFolderLock)) return 1;
  if (session && !session->PrepareDataFolder()) return 2;
  if (!torre::PrepareGame(*options)) return 1;

  torre::ReplaySession* tape = session ? &*session : nullptr;
  const int runnerExitCode = options->headless ? torre::RunHeadless(*options, tape) : torre::RunDesktop(*options, tape);
  return torre::ReleaseDataFolder(session ? session->Conclude(runnerExitCode) : runnerExitCode);
}
