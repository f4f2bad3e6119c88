#pragma once
// An advisory lock on a data directory, held for as long as the object lives, so two
// copies of the game never write one folder's saves over each other's. The lock is
// the kernel's (flock on a small lock file): it goes with the process, however the
// process ends, and never needs cleaning up.
#include <filesystem>

namespace platform {

class DataDirectoryLock {
 public:
  static constexpr const char* kFileName = ".torre.lock";

  // Tries to take the lock on `directory` (which must exist) without waiting.
  explicit DataDirectoryLock(const std::filesystem::path& directory);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  // False when another holder has it.
  [[nodiscard]] bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace platform
