// torre: the game in a window, or headless for tests, the bot and benchmarks.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>

#include "app/data_folder.h"
#include "app/desktop_runner.h"
#include "app/headless_runner.h"
#include "app/launch_options.h"
#include "app/replay_session.h"
#include "app/start_up_stages.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/storage/data_directory.h"
#include "scenes/debug_tools.h"
#include "scenes/game_templates.h"
#include "scenes/ring_templates.h"

int main(int argc, char** argv) {
  torre::StartUpStages::Mark("main");
  int exitCode = 0;
  auto options = torre::ParseLaunchOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  std::optional<torre::ReplaySession> session;
  if (!options->replay.empty()) {
    session = torre::ReplaySession::ForReplay(*options, exitCode);
  } else if (!options->seed) {
    // Without --seed each launch draws towers of its own; the seed is kept, so a
    // recording of the run holds it.
    options->seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
    options->bot.seed = *options->seed;
  }
  if (!options->record.empty()) session = torre::ReplaySession::ForRecord(*options, exitCode);
  if (exitCode != 0) return exitCode;

  if (options->seed) platform::Random::InitState(*options->seed);
  if (!options->dataDir.empty()) platform::DataDirectory::Set(options->dataDir);
  std::unique_ptr<platform::DataDirectoryLock> dataFolderLock;  // held until the game ends
  if (!torre::ClaimDataFolder(dataFolderLock)) return 1;
  if (session && !session->PrepareDataFolder()) return 2;
  try {
    (void)torre::Rings();  // the level designer's data must be sound before anything starts
  } catch (const torre::RingDataError& e) {
    std::fprintf(stderr, "torre: %s\n", e.what());
    return 1;
  }
  torre::StartUpStages::Mark("data_folder_and_rings");
  platform::Device::SetLanguageOverride(options->language);
  platform::Device::SetHeadless(options->headless);
  if (options->debug) {
    // The run controller switches the log off; the console would then never get a line.
    platform::Debug::SetForceEnabled(true);
    torre::SetDebugInfoShown(true);
  }

  torre::ReplaySession* tape = session ? &*session : nullptr;
  const int runnerExitCode = options->headless ? torre::RunHeadless(*options, tape) : torre::RunDesktop(*options, tape);
  return session ? session->Conclude(runnerExitCode) : runnerExitCode;
}
