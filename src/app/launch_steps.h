#pragma once
// What every launch does between reading its options and starting its runner, shared
// by the program's main() and the browser page's.
#include "app/launch_options.h"

namespace torre {

// Without --seed each launch draws towers of its own; the seed is kept in the
// options, so a recording of the run holds it.
void DrawSeedIfUnset(LaunchOptions& options);
// Seeds the game's random draws and points the data folder at --data-dir.
void ApplySeedAndDataFolder(const LaunchOptions& options);
// Checks the level designer's rings and applies the language, headless and debug
// settings. False after one line on stderr when the rings are not sound.
bool PrepareGame(const LaunchOptions& options);

}  // namespace torre
