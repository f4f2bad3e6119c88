#pragma once
// The data folder made ready before the game starts and given up after it: one copy of
// the game per folder, no temporary save file left behind by a copy stopped in the
// middle of a save, no unreadable save written over, and word of what could not be
// saved when the game ends.
#include <memory>

#include "platform/storage/data_directory_lock.h"

namespace torre {

// Takes the folder's lock into `lock` (held until it is destroyed), removes stale
// temporary save files and keeps aside the saves that cannot be read (the player is
// told by the save notice). False, after one line on standard error, when another copy
// of the game has the folder or its lock cannot be taken at all (then nothing keeps a
// second copy out). A folder that cannot keep files is left to the save notice: the
// game plays without saving.
bool ClaimDataFolder(std::unique_ptr<platform::DataDirectoryLock>& lock);

// After the run, with every save asked for: waits for the save worker to write them,
// closes the key-value store (its waiting changes get a last try) and, when anything is still not saved, says what in
// one last line on standard error and returns 1 instead of a 0 `exitCode`. A game told at the start that it plays
// without saving has nothing to say here.
int ReleaseDataFolder(int exitCode);

}  // namespace torre
