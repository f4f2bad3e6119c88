#pragma once
// Whether the save files keep up with the game. A save that fails (a read-only data
// folder, a full disk) leaves the player's progress in memory newer than the file:
// from then on that file is not read back over memory, each later save tries again,
// and the player is told once, when saving starts failing, through the listener.
#include <functional>
#include <string>
#include <string_view>

namespace torre::save_health {

// Called once when saving goes from working to failing, with a one-line reason.
void SetFailureListener(std::function<void(const std::string& reason)> listener);

void Failed(std::string_view file, const std::string& reason);
void Saved(std::string_view file);
// True while the last save of `file` failed: memory holds newer state than the file.
[[nodiscard]] bool MemoryIsNewer(std::string_view file);
// True while any save file is behind memory.
[[nodiscard]] bool Failing();

// Forgets every failure and the listener (tests, a new run of the application).
void Reset();

}  // namespace torre::save_health
