#pragma once
// The data folder of a browser page, kept in the browser's persistent storage
// (IndexedDB, through Emscripten's IDBFS): the page's file system lives in memory, so
// the folder is read back from the browser when the page loads and copied to it after
// every frame that wrote to it, and when the page is hidden or closed. A copy that
// failed is tried again a few seconds later.
#include <optional>
#include <string>

namespace platform {

class PersistentFolder {
 public:
  // Mounts the folder at `path` and starts reading what the browser kept there.
  static void Mount(const std::string& path);
  // True once the folder holds what the browser kept (or the browser's storage could not
  // be read: then the folder starts empty, with a warning on the console).
  [[nodiscard]] static bool ready();
  // True when another tab of this browser has the folder: this one never gets it.
  [[nodiscard]] static bool heldElsewhere();
  // Why the browser gives the page no storage at all (no IndexedDB, a sandboxed frame):
  // the folder is never ready then; nullopt while it has storage.
  [[nodiscard]] static std::optional<std::string> refused();
  // Starts a copy to the browser's storage when anything was written since the last
  // one. A write during a copy is copied by another, started when that one ends.
  static void SaveIfWritten();
  // What the oldest read or copy not yet taken came to: empty when the browser kept the
  // folder, else why it did not; nullopt when none ended since the last call.
  [[nodiscard]] static std::optional<std::string> TakeResult();
};

}  // namespace platform
