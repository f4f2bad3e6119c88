/*
 * Finds what a path leads to by following symbolic links one at a time, and puts the result into
 * words. The walk reads only metadata and link texts, and ends at the first place that is not a
 * link, cannot be looked at, or lies too many links away. Describe then works from the recorded
 * kind, link flag and errno alone, without looking at the disk again.
 */
#include "platform/storage/save_target.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// As the kernel's own limit on links followed in one path.
constexpr int kMaxLinks = 40;

SaveTargetKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return SaveTargetKind::Regular;
  if (S_ISDIR(mode)) return SaveTargetKind::Folder;
  if (S_ISFIFO(mode)) return SaveTargetKind::Fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return SaveTargetKind::Device;
  return SaveTargetKind::Socket;
}

}  // namespace

SaveTarget InspectSaveTarget(const std::filesystem::path& path) {
  SaveTarget target;
  target.resolved = path;
  for (int hops = 0;; ++hops) {
    struct stat info {};
    // lstat reports a link itself, where stat would follow it unseen.
    if (::lstat(target.resolved.c_str(), &info) != 0) {
      if (errno == ENOENT) {
        target.kind = target.throughLink ? SaveTargetKind::DanglingLink : SaveTargetKind::Missing;
      } else {
        target.kind = SaveTargetKind::Unreachable;
        target.error = errno;
      }
      return target;
    }
    if (!S_ISLNK(info.st_mode)) {
      target.kind = KindOf(info.st_mode);
      return target;
    }
    // With 40 links the file behind them is still found, at hops 40; a 41st link ends here.
    if (hops == kMaxLinks) {
      target.kind = SaveTargetKind::LinkLoop;
      return target;
    }
    std::error_code ec;
    const std::filesystem::path next = std::filesystem::read_symlink(target.resolved, ec);
    if (ec) {
      target.kind = SaveTargetKind::Unreachable;
      target.error = ec.value();
      return target;
    }
    // A relative link counts from its own folder: /a/b pointing to c/d gives /a/c/d.
    target.resolved = next.is_absolute() ? next : target.resolved.parent_path() / next;
    target.throughLink = true;
  }
}

std::string SaveTarget::Describe() const {
  const char* what = "";
  switch (kind) {
    case SaveTargetKind::Missing: return "nothing";
    case SaveTargetKind::DanglingLink: return "a dangling symbolic link";
    case SaveTargetKind::LinkLoop: return "a loop of symbolic links";
    case SaveTargetKind::Unreachable: return std::string("out of reach: ") + std::strerror(error);
    case SaveTargetKind::Regular: what = "a regular file"; break;
    case SaveTargetKind::Folder: what = "a folder"; break;
    case SaveTargetKind::Fifo: what = "a FIFO"; break;
    case SaveTargetKind::Device: what = "a device"; break;
    case SaveTargetKind::Socket: what = "a socket"; break;
  }
  return throughLink ? std::string("a symbolic link to ") + what : what;
}

}  // namespace platform
