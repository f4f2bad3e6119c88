#pragma once
// An advisory lock on a data directory, held for as long as the object lives, so two
// copies of the game never write one folder's saves over each other's. The lock is
// the kernel's (flock on a small lock file): it goes with the process, however the
// process ends, and never needs cleaning up.
#include <filesystem>
#include <string>

namespace platform {

class DataDirectoryLock {
 public:
  static constexpr const char* kFileName = ".torre.lock";

  // Tries to take the lock on `directory` (which must exist) without waiting.
  explicit DataDirectoryLock(const std::filesystem::path& directory);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  // True only when this object holds the lock.
  [[nodiscard]] bool held() const { return held_; }
  // Why the lock could not be taken at all (the lock file cannot be opened for writing,
  // is not a regular file, or refuses the lock), naming the file; empty when it was
  // taken, or when another holder has it. A folder whose lock cannot be taken cannot
  // keep a second copy out, so it is not safe to use.
  [[nodiscard]] const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  std::string problem_;
};

}  // namespace platform
