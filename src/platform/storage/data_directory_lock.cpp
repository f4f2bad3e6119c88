#include "platform/storage/data_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/storage/save_target.h"

namespace platform {

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) {
  const std::filesystem::path file = directory / kFileName;
  const auto fail = [&](const std::string& why) { problem_ = file.string() + " " + why; };
  // Only a regular file of its own, or none: a device is never even opened.
  if (const SaveTarget there = InspectSaveTarget(file); !there.writable() || there.throughLink) {
    fail("is " + there.Describe());
    return;
  }
  // Never through a link, and without waiting on a FIFO put there since.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd_ < 0) {
    fail(std::string("cannot be opened for writing: ") + std::strerror(errno));
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    fail("is not a regular file");
    return;
  }
  int rc;
  do {
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  held_ = rc == 0;
  if (!held_ && errno != EWOULDBLOCK) fail(std::string("cannot be locked: ") + std::strerror(errno));
}

DataDirectoryLock::~DataDirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
