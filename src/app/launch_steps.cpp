#include "app/launch_steps.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include "app/start_up_stages.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/storage/data_directory.h"
#include "scenes/debug_tools.h"
#include "scenes/game_templates.h"
#include "scenes/ring_templates.h"

namespace torre {

void DrawSeedIfUnset(LaunchOptions& options) {
  if (options.seed) return;
  options.seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
  options.bot.seed = *options.seed;
}

void ApplySeedAndDataFolder(const LaunchOptions& options) {
  if (options.seed) platform::Random::InitState(*options.seed);
  if (!options.dataDir.empty()) platform::DataDirectory::Set(options.dataDir);
}

bool PrepareGame(const LaunchOptions& options) {
  try {
    (void)Rings();  // the level designer's data must be sound before anything starts
  } catch (const RingDataError& e) {
    std::fprintf(stderr, "torre: %s\n", e.what());
    return false;
  }
  StartUpStages::Mark("data_folder_and_rings");
  platform::Device::SetLanguageOverride(options.language);
  platform::Device::SetHeadless(options.headless);
  if (options.debug) {
    // The run controller switches the log off; the console would then never get a line.
    platform::Debug::SetForceEnabled(true);
    SetDebugInfoShown(true);
  }
  return true;
}

}  // namespace torre
