#pragma once
// The data folder made ready before the game starts: one copy of the game per folder,
// and no temporary save file left behind by a copy stopped in the middle of a save.
#include <memory>

#include "platform/storage/data_directory_lock.h"

namespace torre {

// Takes the folder's lock into `lock` (held until it is destroyed) and removes stale
// temporary save files. False, after one line on standard error, when another copy of
// the game has the folder. A folder that cannot keep files is left to the save notice.
bool ClaimDataFolder(std::unique_ptr<platform::DataDirectoryLock>& lock);

}  // namespace torre
