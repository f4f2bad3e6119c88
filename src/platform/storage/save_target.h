#pragma once
// What stands in the place of one of the data folder's files, and whether a save may be
// written there. A save replaces a regular file or makes one where nothing stands; a
// symbolic link to a regular file is followed (its target gets the new bytes, the link
// stays). Anything else (a device, a FIFO, a folder, a socket, a link that leads nowhere
// or round in a loop) is never written over: renaming a new file over it would replace
// it, a system device included.
#include <filesystem>
#include <string>

namespace platform {

enum class SaveTargetKind {
  Missing,       // nothing: a save makes a new file
  Regular,       // a regular file
  Folder,        // a directory
  Fifo,          // a named pipe
  Device,        // a character or block device
  Socket,        // a socket
  DanglingLink,  // a symbolic link to nothing
  LinkLoop,      // symbolic links that lead round in a loop (or too far)
  Unreachable,   // the place itself cannot be looked at (see `error`)
};

struct SaveTarget {
  SaveTargetKind kind = SaveTargetKind::Missing;
  bool throughLink = false;        // reached through one or more symbolic links
  std::filesystem::path resolved;  // where a write lands: the last link's target, or the path itself
  int error = 0;                   // errno for Unreachable

  // Whether a save may go there: nothing stands there, or a regular file (also through
  // a link). A dangling link is not followed: where it points may be anywhere.
  [[nodiscard]] bool writable() const { return kind == SaveTargetKind::Regular || kind == SaveTargetKind::Missing; }
  // "a regular file", "a symbolic link to a device", "a dangling symbolic link", ...
  [[nodiscard]] std::string Describe() const;
};

// Looks at `path` without opening it (so a FIFO or a device has nothing to wait on or
// to act on), following symbolic links.
[[nodiscard]] SaveTarget InspectSaveTarget(const std::filesystem::path& path);

}  // namespace platform
