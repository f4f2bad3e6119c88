/*
 * Makes scratch folders in real processes and checks when they disappear: with their object, at
 * SIGTERM, SIGINT or exit, and, after SIGKILL, when the next folder is made under the same root
 * and prefix. ChildWithFolder forks a process that makes a folder and sends its path back through
 * a pipe; the Child it returns signals and reaps that process. Each test has its own TempDir as
 * root, so a sweep meets only what that test put there. Check that pid is above 0 before calling
 * End, since kill with -1 goes to every process the caller may signal.
 */
#include "platform/storage/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <utility>

#include "platform/storage/temp_dir.h"

namespace platform {
namespace {

constexpr const char* kPrefix = "torre-test";

bool Exists(const std::filesystem::path& path) {
  // Looks at a link itself, so a dangling one still counts as there; a failed look counts as
  // absent.
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

int WaitFor(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// Ended on every way out of a test, a failed assertion's included.
struct Child {
  pid_t pid = -1;
  std::filesystem::path folder;
  Child(pid_t p, std::filesystem::path f) : pid(p), folder(std::move(f)) {}
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid > 0 && ::kill(pid, SIGKILL) == 0) WaitFor(pid);
  }
  int End(int signal) {
    ::kill(pid, signal);
    return Wait();
  }
  // Leaves -1 behind, so the destructor cannot signal a PID that has been reaped and perhaps
  // handed on.
  int Wait() { return WaitFor(std::exchange(pid, -1)); }
};

// A child process that makes a scratch folder in `root`, tells its path and then runs
// `then`; the folder is never destroyed, so only the process's end can remove it.
Child ChildWithFolder(const std::filesystem::path& root, const std::function<void()>& then) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {-1, {}};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    // An object placed by hand in static storage has no destructor run at exit, so std::exit
    // inside `then` cannot remove the folder through it.
    alignas(ScratchFolder) static unsigned char storage[sizeof(ScratchFolder)];
    const auto* folder = new (storage) ScratchFolder(root, kPrefix);
    const std::string line = folder->path().string();
    if (::write(pipeFds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(90);
    ::close(pipeFds[1]);
    then();
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string path;
  char buffer[512];
  // End of file comes only when both processes have closed their write ends, so the parent must
  // close its own before this loop or it would hang. By then the child has made its folder and
  // sent the path, or has ended early.
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    path.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  return {pid, path};
}

void WaitForever() {
  for (;;) ::pause();
}

TEST(ScratchFolder, GoesWithItsObjectAndRemovesLinksInsideWithoutFollowingThem) {
  torre::testing::TempDir root;
  const std::filesystem::path outside = root.path() / "outside";
  std::filesystem::create_directory(outside);
  std::ofstream(outside / "keep.txt") << "not the folder's";
  std::filesystem::path made;
  {
    ScratchFolder folder(root.path(), kPrefix);
    made = folder.path();
    const std::string expected = std::string(kPrefix) + "-" + std::to_string(::getpid()) + "-";
    // A search from position 0 can match only at the start: for PID 1234 the name must begin with
    // "torre-test-1234-".
    EXPECT_EQ(made.filename().string().rfind(expected, 0), 0u) << made;
    EXPECT_TRUE(std::filesystem::is_directory(made));
    std::filesystem::create_directories(made / "a" / "b");
    std::ofstream(made / "a" / "b" / "prefs.sqlite3") << "x";
    std::ofstream(made / "game_data.dat") << "x";
    std::filesystem::create_directory_symlink(outside, made / "a" / "link");
  }
  EXPECT_FALSE(Exists(made));
  EXPECT_TRUE(Exists(outside / "keep.txt")) << "a link inside is removed, not followed";
}

TEST(ScratchFolder, AFolderLeftByAKilledRunGoesAtTheNextStartAndALiveRunsStays) {
  torre::testing::TempDir root;
  Child killed = ChildWithFolder(root.path(), WaitForever);
  const Child live = ChildWithFolder(root.path(), WaitForever);
  ASSERT_GT(killed.pid, 0);
  ASSERT_GT(live.pid, 0);
  killed.End(SIGKILL);
  ASSERT_TRUE(Exists(killed.folder)) << "SIGKILL leaves it: nothing runs";

  // This process's PID with another start time: a PID the system has handed on.
  const std::filesystem::path reusedPid =
      root.path() / (std::string(kPrefix) + "-" + std::to_string(::getpid()) + "-1-abcdef");
  // A dead owner, but not this prefix's folder, or not a folder of that name's shape.
  const std::string deadOwner = killed.folder.filename().string().substr(std::string(kPrefix).size());
  const std::filesystem::path otherPrefix = root.path() / ("torre-other" + deadOwner);
  // If the killed PID was 1234, deadOwner starts "-1234-" and substr(1) drops the dash, giving
  // "torre-test-x1234-" here, then "torre-test-11234-" for the file and "torre-test-21234-" for
  // the link. The added character keeps these names apart from the killed run's folder, which
  // still stands.
  const std::filesystem::path odd = root.path() / (std::string(kPrefix) + "-x" + deadOwner.substr(1));
  const std::filesystem::path file = root.path() / (std::string(kPrefix) + "-1" + deadOwner.substr(1));
  const std::filesystem::path link = root.path() / (std::string(kPrefix) + "-2" + deadOwner.substr(1));
  const std::filesystem::path target = root.path() / "target";
  for (const auto& folder : {reusedPid, otherPrefix, odd, target}) std::filesystem::create_directory(folder);
  std::ofstream(target / "keep.txt") << "x";
  std::ofstream(file) << "x";
  std::filesystem::create_directory_symlink(target, link);

  // Making this folder is what sweeps the root, so the RemoveOrphans call at the end finds nothing
  // more and returns 0.
  const ScratchFolder next(root.path(), kPrefix);
  EXPECT_FALSE(Exists(killed.folder)) << "its owner is gone";
  EXPECT_FALSE(Exists(reusedPid)) << "its PID now names another process";
  EXPECT_TRUE(Exists(live.folder)) << "another live run's";
  EXPECT_TRUE(Exists(next.path()));
  for (const auto& kept : {otherPrefix, odd, file, link, target / "keep.txt"}) EXPECT_TRUE(Exists(kept)) << kept;
  EXPECT_EQ(ScratchFolder::RemoveOrphans(root.path(), kPrefix), 0u);
}

TEST(ScratchFolder, GoesWhenSIGTERMOrSIGINTEndsTheProcessOrItExits) {
  struct Case {
    const char* name;
    int signal;  // 0: the process exits without destroying the folder
  };
  for (const Case& c : {Case{"SIGTERM", SIGTERM}, Case{"SIGINT", SIGINT}, Case{"exit", 0}}) {
    SCOPED_TRACE(c.name);
    torre::testing::TempDir root;
    Child child = ChildWithFolder(root.path(), [&] {
      if (c.signal == 0) std::exit(0);
      WaitForever();
    });
    ASSERT_GT(child.pid, 0);
    ASSERT_FALSE(child.folder.empty());
    // A child that exits may have removed its folder before the parent gets here, so only a
    // waiting child can be checked.
    if (c.signal != 0) {
      ASSERT_TRUE(Exists(child.folder));
    }
    const int status = c.signal != 0 ? child.End(c.signal) : child.Wait();
    if (c.signal != 0) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "the signal still ends it: " << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_FALSE(Exists(child.folder));
  }
}

TEST(ScratchFolder, AForkedChildThatExitsLeavesItsParentsFolder) {
  torre::testing::TempDir root;
  const ScratchFolder folder(root.path(), kPrefix);
  const pid_t child = ::fork();
  // std::exit does not unwind the stack, so the child's copies of `folder` and `root` are not
  // destroyed.
  if (child == 0) std::exit(0);  // runs the exit's removal in the child
  ASSERT_GT(child, 0);
  WaitFor(child);
  EXPECT_TRUE(Exists(folder.path()));
}

}  // namespace
}  // namespace platform
