#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/storage/data_written.h"
#include "platform/storage/save_target.h"

namespace platform {
namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

// Closes a descriptor on every way out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  [[nodiscard]] int get() const { return fd_; }
  // Closes now, reporting the error a deferred write may only show here.
  int Close() {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::string& what) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, what);
    }
    done += static_cast<std::size_t>(n);
  }
}

[[noreturn]] void Refuse(const std::filesystem::path& requested, const SaveTarget& target) {
  if (target.kind == SaveTargetKind::Unreachable) ThrowErrno(target.error, "writing " + requested.string());
  ThrowErrno(EPERM, "writing " + requested.string() + " (" + target.Describe() + ", never written over)");
}

// Where a write to `requested` lands: itself or, through symbolic links, the regular file
// they lead to. Throws, touching nothing, when anything else stands there.
std::filesystem::path WriteTarget(const std::filesystem::path& requested) {
  const SaveTarget target = InspectSaveTarget(requested);
  if (!target.writable()) Refuse(requested, target);
  return target.resolved;
}

constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::size_t kTempSuffixLength = 6;  // mkstemp's XXXXXX

std::string TempPrefix(const std::string& name) {
  return std::string(".").append(name).append(kTempMarker);
}

}  // namespace

void AtomicWriteFile(const std::filesystem::path& requested, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path path = WriteTarget(requested);
  std::filesystem::path dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  std::string name = path.filename().string();
  std::string temp = (dir / TempPrefix(name).append("XXXXXX")).string();
  std::string what = "writing " + requested.string();
  int raw = ::mkstemp(temp.data());
  if (raw < 0) ThrowErrno(errno, what);
  Fd fd(raw);
  try {
    struct stat old {};
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd.get(), mode) != 0) ThrowErrno(errno, what);
    WriteAll(fd.get(), bytes, what);
    // The data and the size it needs to be read back; the name is made durable by the
    // directory's flush after the rename.
    if (::fdatasync(fd.get()) != 0) ThrowErrno(errno, what);
    if (fd.Close() != 0) ThrowErrno(errno, what);
    // Looked at again: something else may have been put there while the bytes went out.
    if (const SaveTarget now = InspectSaveTarget(path); !now.writable() || now.throughLink) Refuse(requested, now);
    if (::rename(temp.c_str(), path.c_str()) != 0) ThrowErrno(errno, what);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() < 0 || ::fsync(dirFd.get()) != 0) ThrowErrno(errno, "flushing directory " + dir.string());
  NotifyDataWritten();
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
  std::string what = "reading " + path.string();
  // Non-blocking, so a FIFO or a device put in the file's place cannot hold the open;
  // only a regular file is read.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) ThrowErrno(errno, what);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) ThrowErrno(errno, what);
  if (!S_ISREG(info.st_mode)) {
    throw std::system_error(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, std::generic_category(),
                            what + ": not a regular file");
  }
  if (::fcntl(fd.get(), F_SETFL, 0) != 0) ThrowErrno(errno, what);
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    throw std::runtime_error(path.string() + " is " + std::to_string(info.st_size) + " bytes, over the limit of " +
                             std::to_string(maxBytes) + " bytes");
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  // Read to the end rather than trusting the size: the file may change under us.
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() > maxBytes) {
        throw std::runtime_error(path.string() + " grew past the limit of " + std::to_string(maxBytes) + " bytes");
      }
      bytes.resize(bytes.size() + 4096);
    }
    ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, what);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

std::size_t RemoveStaleTemporaryFiles(const std::filesystem::path& dir, std::span<const std::string_view> names) {
  std::size_t removed = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string file = entry.path().filename().string();
    for (std::string_view name : names) {
      const std::string prefix = TempPrefix(std::string(name));
      // Exactly our own naming: the prefix and mkstemp's six characters, a plain file.
      if (file.size() != prefix.size() + kTempSuffixLength || file.compare(0, prefix.size(), prefix) != 0) continue;
      std::error_code fileError;
      if (!entry.is_regular_file(fileError) || entry.is_symlink(fileError)) continue;
      if (std::filesystem::remove(entry.path(), fileError)) ++removed;
    }
  }
  return removed;
}

}  // namespace platform
