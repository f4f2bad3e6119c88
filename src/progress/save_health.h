#pragma once
// Whether the save files keep up with the game. A save that fails (a read-only data
// folder, a full disk) leaves the player's progress in memory newer than the file:
// from then on that file is not read back over memory, each later save tries again,
// and the player is told once, when saving starts failing, through the listener.
// A save found unreadable at start-up is kept aside (never written over) and the
// player told of that too.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace torre::save_health {

// Called once when saving goes from working to failing, with a one-line reason.
void SetFailureListener(std::function<void(const std::string& reason)> listener);

void Failed(std::string_view file, const std::string& reason);
void Saved(std::string_view file);
// True while the last save of `file` failed: memory holds newer state than the file.
[[nodiscard]] bool MemoryIsNewer(std::string_view file);
// True while any save file is behind memory.
[[nodiscard]] bool Failing();

// A file behind memory, with the reason its last save failed.
struct Behind {
  std::string file;
  std::string reason;
};
// Every file behind memory, in the order they fell behind.
[[nodiscard]] std::vector<Behind> BehindFiles();

// A save that could not be read and was moved to `aside` instead of being written over.
struct KeptAside {
  std::string file;
  std::string aside;
  std::string reason;
};
void Kept(KeptAside kept);
// Hears each save kept aside, those kept before it was set included (start-up keeps them
// before anything can tell the player).
void SetKeptAsideListener(std::function<void(const KeptAside&)> listener);

// Forgets every failure, every save kept aside and the listeners (tests, a new run of
// the application).
void Reset();

}  // namespace torre::save_health
