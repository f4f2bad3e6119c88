#pragma once
// The per-application writable directory that keeps saves and preferences between
// launches: --data-dir DIR when the app sets it, else $XDG_DATA_HOME/torre (an
// absolute XDG_DATA_HOME only, as the XDG rules say), else ~/.local/share/torre.
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

class DataDirectory {
 public:
  // Uses `directory` from now on (made absolute); an empty path returns to the default.
  static void Set(const std::filesystem::path& directory);
  // The directory, created (with its parents) when missing. Throws std::system_error
  // when it cannot be created, std::runtime_error when no home directory is known.
  [[nodiscard]] static std::filesystem::path Get();
  // Where the directory is, without creating it.
  [[nodiscard]] static std::filesystem::path Resolve();
  // Why the directory cannot keep files ("is not a folder", "cannot be written: ..."),
  // or an empty text when it can. Creates it when missing, as Get does.
  [[nodiscard]] static std::string Problem();
  // Changes on every Set, so holders of files in the directory know to reopen them.
  [[nodiscard]] static std::uint64_t generation();
};

// Where data folders that are thrown away after a run belong (a report's attempts, a
// benchmark's game): the system's memory-backed folder when it has one that can be
// written (/dev/shm), so their saves' flushes to disk cost nothing; else the temporary
// directory.
[[nodiscard]] std::filesystem::path ThrowawayFolderRoot();

}  // namespace platform
