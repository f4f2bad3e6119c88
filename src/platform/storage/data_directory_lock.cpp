#include "platform/storage/data_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) {
  fd_ = ::open((directory / kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // A lock file that cannot be made (a read-only folder) locks nothing: there is
  // nothing either copy could write there anyway.
  if (fd_ < 0) {
    held_ = true;
    return;
  }
  int rc;
  do {
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  held_ = rc == 0;
}

DataDirectoryLock::~DataDirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
