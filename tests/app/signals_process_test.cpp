// The game as a process meeting signals: a quit signal ends it the way closing the
// window does (the attempt in progress reported and saved, exit status 0), whichever
// one it is, and a write past the file-size limit is a failed save, not a killed game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "interop/subprocess.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/temp_dir.h"
#include "progress/save_decode.h"

namespace {

// The game started in the background, its standard output and error collected.
class Running {
 public:
  explicit Running(const std::vector<std::string>& argv) {
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    fds_[0] = out[0];
    fds_[1] = err[0];
  }
  ~Running() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

  // Reads until standard output (0) or error (1) holds `text`; false after `limit`.
  bool WaitFor(int stream, const std::string& text, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (texts_[stream].find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end || !ReadSome(100)) return false;
    }
    return true;
  }
  void Send(int signal) { kill(pid_, signal); }
  // Reads to the end and waits; the exit status, -1 when a signal ended it.
  int Wait() {
    while (ReadSome(-1)) {
    }
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }
  [[nodiscard]] const std::string& out() const { return texts_[0]; }
  [[nodiscard]] const std::string& err() const { return texts_[1]; }

 private:
  // False once both streams are closed.
  bool ReadSome(int timeoutMs) {
    pollfd fds[2] = {{fds_[0], POLLIN, 0}, {fds_[1], POLLIN, 0}};
    if (fds_[0] < 0 && fds_[1] < 0) return false;
    if (poll(fds, 2, timeoutMs) < 0) return errno == EINTR;
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
      if (fds_[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(fds_[i], buffer, sizeof buffer);
      if (n > 0) {
        texts_[i].append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds_[i]);
        fds_[i] = -1;
      }
    }
    return true;
  }

  pid_t pid_ = -1;
  int fds_[2] = {-1, -1};
  std::string texts_[2];
  int status_ = -1;
};

// The level the save file must hold after the bot's lines: the highest an attempt was
// on, or went on to by completing it.
int LevelAfter(const std::string& lines) {
  int level = -1;
  for (std::size_t start = 0, end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = lines.substr(start, end - start);
    const std::size_t at = line.find("\"level\":");
    if (at == std::string::npos) continue;
    const bool complete = line.find("\"outcome\":\"complete\"") != std::string::npos;
    level = std::max(level, std::stoi(line.substr(at + 8)) + (complete ? 1 : 0));
  }
  return level;
}
std::int32_t SavedLevel(const std::filesystem::path& dir) {
  return torre::Decode<torre::GameData>(platform::ReadFileBytes(dir / "game_data.dat", 1 << 20)).level;
}

std::string LastLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);  // npos + 1: from the start
}

}  // namespace

// SIGHUP (a closed terminal) used to kill the game (status 129) with the attempt in
// progress unsaved; now it ends the game as SIGINT and SIGTERM do, headless and in a
// window.
TEST(SignalsProcess, EveryQuitSignalEndsTheGameAsClosingItDoes) {
  struct Case {
    const char* name;
    int signal;
    bool window;
  };
  const std::vector<Case> cases = {
      {"SIGINT, headless", SIGINT, false}, {"SIGTERM, headless", SIGTERM, false}, {"SIGHUP, headless", SIGHUP, false},
      {"SIGINT, window", SIGINT, true},    {"SIGTERM, window", SIGTERM, true},    {"SIGHUP, window", SIGHUP, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    torre::testing::TempDir dir;
    std::vector<std::string> args = {"timeout", "60", TORRE_EXE,    "--autoplay",
                                     "--seed",  "1",  "--data-dir", dir.path().string()};
    if (c.window) {
      // The sanitizers' settings of the window tests: the GL driver is none of ours.
      args.insert(args.begin(), {"env", "SDL_VIDEODRIVER=offscreen", "TORRE_STAGE_TIMES=1",
                                 "ASAN_OPTIONS=detect_leaks=0", TORRE_GL_TSAN_OPTIONS});
    } else {
      args.push_back("--headless");
    }
    Running game(args);
    // Headless: attempts go by in a blink, so the signal comes in the middle of a later
    // one. In a window: once the window is up and its event queue hears signals.
    const bool started = c.window ? game.WaitFor(1, "stage: intro_scene", std::chrono::seconds(30))
                                  : game.WaitFor(0, "\"attempt\":1,", std::chrono::seconds(30));
    ASSERT_TRUE(started) << game.err();
    game.Send(c.signal);
    EXPECT_EQ(game.Wait(), 0) << game.err();
    if (!c.window) {
      EXPECT_NE(LastLine(game.out()).find("\"outcome\":\"quit\""), std::string::npos)
          << "the attempt in progress is reported: " << LastLine(game.out());
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "game_data.dat"));
  }
}

// The saves are written on a thread of their own: whether the game ends by running out
// of attempts (the last attempt's save is asked for in its last frame) or by a signal, it
// waits for every save asked for before it exits.
TEST(SignalsProcess, EverySaveAskedForIsOnTheDiskWhenTheGameEnds) {
  for (const int signal : {0, SIGTERM}) {
    SCOPED_TRACE(signal == 0 ? "the attempts ran out" : "SIGTERM");
    torre::testing::TempDir dir;
    Running game({"timeout", "60", TORRE_EXE, "--headless", "--autoplay", "--seed", "3", "--attempts",
                  signal == 0 ? "6" : "1000", "--data-dir", dir.path().string()});
    if (signal != 0) {
      ASSERT_TRUE(game.WaitFor(0, "\"attempt\":4,", std::chrono::seconds(30))) << game.err();
      game.Send(signal);
    }
    ASSERT_EQ(game.Wait(), 0) << game.err();
    EXPECT_EQ(SavedLevel(dir.path()), LevelAfter(game.out())) << game.out();
  }
}

// A write past RLIMIT_FSIZE used to kill the game with SIGXFSZ during its first save.
// Now it fails with EFBIG: told as a failed save, and at the end what was not saved.
TEST(SignalsProcess, AWritePastTheFileSizeLimitIsAFailedSave) {
  if (::access("/usr/bin/prlimit", X_OK) != 0) GTEST_SKIP() << "needs prlimit to set the limit for the game alone";
  torre::testing::TempDir dir;
  const auto run =
      torre::testing::RunProcess({"prlimit", "--fsize=5000", "timeout", "60", TORRE_EXE, "--headless", "--autoplay",
                                  "--attempts", "3", "--seed", "1", "--data-dir", (dir.path() / "new").string()});
  EXPECT_EQ(run.exitCode, 1) << "not killed by a signal: " << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3) << "the three attempts played";
  EXPECT_NE(run.err.find("torre: could not save your progress ("), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
  EXPECT_EQ(LastLine(run.err).rfind("torre: not saved when the game closed: ", 0), 0u) << run.err;
}
