/*
 * Claims the save folder for this process and clears leftover temporary save files, in that order,
 * since another copy could still be writing one until the lock is held.
 */
#include "app/data_folder.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory.h"
#include "progress/achievements.h"
#include "progress/data.h"
#include "themes/settings.h"

namespace torre {

bool ClaimDataFolder(std::unique_ptr<platform::DataDirectoryLock>& lock) {
  // When the folder has a problem this returns true with `lock` untouched, so the game still
  // starts, unlocked and with no clean-up.
  if (!platform::DataDirectory::Problem().empty()) return true;
  const std::filesystem::path dir = platform::DataDirectory::Get();
  lock = std::make_unique<platform::DataDirectoryLock>(dir);
  if (!lock->held()) {
    std::fprintf(stderr, "torre: another copy of the game is using the data folder %s; close it first\n", dir.c_str());
    return false;
  }
  // Only now: with the lock held, no other copy can be in the middle of writing one.
  static constexpr std::array<std::string_view, 3> kSaveFiles{Data::kFileName, Achievements::kFileName,
                                                              Settings::kFileName};
  platform::RemoveStaleTemporaryFiles(dir, kSaveFiles);
  return true;
}

}  // namespace torre
