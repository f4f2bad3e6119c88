#include <dirent.h>  // getdents64: a listing a signal handler may make (readdir may allocate)
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/storage/scratch_folder.h"

namespace platform {
namespace {

// Deeper than any data folder; what lies deeper stays for the next sweep rather than
// take more of a signal handler's stack.
constexpr int kMaxDepth = 16;
// Listing passes over one folder: removing entries while listing may make it skip some.
constexpr int kMaxPasses = 8;

[[nodiscard]] bool IsDotEntry(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Removes `name` in the folder open as `at` and, when it is a folder, all it holds; a
// link is removed, never followed. System calls only, so a signal handler may call it.
void RemoveTreeAt(int at, const char* name, int depth) {
  if (::unlinkat(at, name, 0) == 0 || errno == ENOENT) return;
  if (depth >= kMaxDepth) return;
  const int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  alignas(struct dirent64) char listing[4096];
  bool found = true;
  for (int pass = 0; found && pass < kMaxPasses && ::lseek(fd, 0, SEEK_SET) == 0; ++pass) {
    found = false;
    for (ssize_t n; (n = ::getdents64(fd, listing, sizeof listing)) > 0;) {
      for (ssize_t offset = 0; offset < n;) {
        const auto* entry = reinterpret_cast<const struct dirent64*>(listing + offset);
        offset += entry->d_reclen;
        if (IsDotEntry(entry->d_name)) continue;
        found = true;
        RemoveTreeAt(fd, entry->d_name, depth + 1);
      }
    }
  }
  ::close(fd);
  ::unlinkat(at, name, AT_REMOVEDIR);
}

// The folders a signal or the exit removes. Plain storage and lock-free atomics only:
// the signal handler reads it.
struct Slot {
  static constexpr int kFree = 0, kWriting = 1, kReady = 2;
  std::atomic<int> state{kFree};
  pid_t owner = 0;  // a forked child ending must not remove its parent's folder
  char path[512] = {};
};
// As many as a report plays games at once; the pages of unused slots are never touched.
std::array<Slot, 1024> slots;
static_assert(std::atomic<int>::is_always_lock_free);

int Register(const std::string& path) {
  if (path.size() >= sizeof(Slot::path)) return -1;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    int expected = Slot::kFree;
    if (!slots[i].state.compare_exchange_strong(expected, Slot::kWriting)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].owner = ::getpid();
    slots[i].state.store(Slot::kReady);
    return static_cast<int>(i);
  }
  return -1;
}

void RemoveRegistered() {
  const pid_t self = ::getpid();
  for (Slot& slot : slots) {
    if (slot.state.load() == Slot::kReady && slot.owner == self) RemoveTreeAt(AT_FDCWD, slot.path, 0);
  }
}

void OnEndingSignal(int signal) {
  // A handler leaves errno as it found it: the code it interrupted may be about to read it.
  const int interruptedErrno = errno;
  RemoveRegistered();
  errno = interruptedErrno;
  // The handler was reset to the default on entry: the signal ends the process as it
  // would have without us, once the handler returns.
  ::raise(signal);
}

void InstallRemovalOnExit() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::atexit(RemoveRegistered);
    for (int signal : {SIGTERM, SIGINT}) {
      struct sigaction current {};
      if (::sigaction(signal, nullptr, &current) != 0) continue;
      // A program that handles the signal itself (the game quits cleanly on it) or
      // ignores it ends normally, and its folders go then.
      if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
      struct sigaction removal {};
      removal.sa_handler = OnEndingSignal;
      removal.sa_flags = SA_RESETHAND;
      sigemptyset(&removal.sa_mask);
      ::sigaction(signal, &removal, nullptr);
    }
  });
}

// Process `pid`'s start time in clock ticks since boot, the 22nd field of
// /proc/PID/stat. Nullopt with `errno` set when it cannot be read.
std::optional<unsigned long long> StartTime(pid_t pid) {
  const std::string file = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char text[1024];
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  const int readError = errno;
  ::close(fd);
  errno = readError;
  if (n <= 0) return std::nullopt;
  const std::string_view stat(text, static_cast<std::size_t>(n));
  // The second field is the command's name in parentheses, which may hold anything.
  std::size_t at = stat.rfind(')');
  for (int field = 2; field < 22 && at != std::string_view::npos; ++field) at = stat.find(' ', at + 1);
  unsigned long long start = 0;
  if (at == std::string_view::npos ||
      std::from_chars(stat.data() + at + 1, stat.data() + stat.size(), start).ec != std::errc()) {
    errno = EINVAL;
    return std::nullopt;
  }
  return start;
}

// What the name says of the folder's owner: PREFIX-PID-START-XXXXXX.
struct OwnerName {
  pid_t pid = 0;
  unsigned long long start = 0;  // 0 when the owner could not read its own
};

std::optional<OwnerName> ParseName(std::string_view name, std::string_view prefix) {
  constexpr std::size_t kUnique = 6;  // mkdtemp's XXXXXX
  if (name.size() <= prefix.size() + 1 + kUnique || name.substr(0, prefix.size()) != prefix ||
      name[prefix.size()] != '-') {
    return std::nullopt;
  }
  const char* at = name.data() + prefix.size() + 1;
  const char* end = name.data() + name.size() - kUnique - 1;
  OwnerName owner;
  const auto pid = std::from_chars(at, end, owner.pid);
  if (pid.ec != std::errc() || pid.ptr == at || owner.pid <= 0 || *pid.ptr != '-') return std::nullopt;
  const auto start = std::from_chars(pid.ptr + 1, end, owner.start);
  if (start.ec != std::errc() || start.ptr == pid.ptr + 1 || start.ptr != end || *end != '-') return std::nullopt;
  return owner;
}

// Whether the named owner has certainly ended: no such process, or a later process that
// was given the same PID. When the system cannot say, the owner counts as alive.
bool OwnerEnded(const OwnerName& owner) {
  if (const std::optional<unsigned long long> start = StartTime(owner.pid)) {
    return owner.start != 0 && *start != owner.start;
  }
  if (errno == ENOENT && StartTime(::getpid())) return true;  // /proc works and has no such process
  return ::kill(owner.pid, 0) != 0 && errno == ESRCH;         // no /proc: the PID alone
}

}  // namespace

ScratchFolder::ScratchFolder(const std::filesystem::path& root, std::string_view prefix) {
  const std::filesystem::path where = std::filesystem::absolute(root);
  RemoveOrphans(where, prefix);
  const pid_t self = ::getpid();
  std::string pattern = (where / (std::string(prefix) + "-" + std::to_string(self) + "-" +
                                  std::to_string(StartTime(self).value_or(0)) + "-XXXXXX"))
                            .string();
  if (!::mkdtemp(pattern.data())) {
    throw std::system_error(errno, std::generic_category(), "making a folder in " + where.string());
  }
  path_ = pattern;
  InstallRemovalOnExit();
  slot_ = Register(pattern);
}

ScratchFolder::~ScratchFolder() {
  RemoveTreeAt(AT_FDCWD, path_.c_str(), 0);
  if (slot_ >= 0) slots[static_cast<std::size_t>(slot_)].state.store(Slot::kFree);
}

std::size_t ScratchFolder::RemoveOrphans(const std::filesystem::path& root, std::string_view prefix) {
  std::vector<std::filesystem::path> orphans;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::optional<OwnerName> owner = ParseName(it->path().filename().string(), prefix);
    struct stat info {};
    if (!owner || ::lstat(it->path().c_str(), &info) != 0) continue;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || !OwnerEnded(*owner)) continue;
    orphans.push_back(it->path());
  }
  std::size_t removed = 0;
  for (const std::filesystem::path& orphan : orphans) {
    RemoveTreeAt(AT_FDCWD, orphan.c_str(), 0);
    struct stat info {};
    removed += ::lstat(orphan.c_str(), &info) != 0;
  }
  return removed;
}

}  // namespace platform
