// A soak of the headless bot: N attempts in one process, the resident memory read
// from /proc as the attempts report, and a check that it stays flat: at the end it
// may exceed what it was after the first third of the attempts by at most the bound
// (the first attempts warm caches up: glyphs, meshes, pools of levels not seen yet).
// Run it on a sanitizer build for the long form; any report there fails the run.
//
//   soak [--attempts N] [--seed S] [--bound-mb MB] [--stall S] [--torre PATH]
//
// --stall: seconds an attempt may go without ending (default 120: room for a sanitizer
// build on a busy machine; a stuck attempt never ends).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Options {
  int attempts = 300;
  unsigned seed = 7;
  double boundMb = 1.0;
  int stallSeconds = 120;
  std::string torre = TORRE_EXE;
};

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  if (argc % 2 == 0) return std::nullopt;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const char* value = argv[i + 1];
    if (flag == "--attempts") {
      o.attempts = std::atoi(value);
    } else if (flag == "--seed") {
      o.seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    } else if (flag == "--bound-mb") {
      o.boundMb = std::atof(value);
    } else if (flag == "--stall") {
      o.stallSeconds = std::atoi(value);
    } else if (flag == "--torre") {
      o.torre = value;
    } else {
      return std::nullopt;
    }
  }
  if (o.attempts < 10 || o.boundMb <= 0 || o.stallSeconds < 1) return std::nullopt;
  return o;
}

// Resident memory of `pid` in MB, or a negative number once it is gone.
double ResidentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> o = Parse(argc, argv);
  if (!o) {
    std::fprintf(stderr, "usage: soak [--attempts N>=10] [--seed S] [--bound-mb MB] [--stall S] [--torre PATH]\n");
    return 2;
  }
  char dir[] = "/tmp/torre-soak-XXXXXX";
  if (!::mkdtemp(dir)) return 2;
  int out[2];
  if (::pipe(out) != 0) return 2;
  const std::string attempts = std::to_string(o->attempts);
  const std::string seed = std::to_string(o->seed);
  std::vector<const char*> args = {o->torre.c_str(), "--headless", "--autoplay", "--ads",      "flaky", "--attempts",
                                   attempts.c_str(), "--seed",     seed.c_str(), "--data-dir", dir,     nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, o->torre.c_str(), &actions, nullptr, const_cast<char**>(args.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (failed) {
    std::fprintf(stderr, "soak: cannot start %s\n", o->torre.c_str());
    return 2;
  }

  // A run that stops reporting is killed: an attempt must always end.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(o->stallSeconds);
  int reported = 0;
  double first = -1, atThird = -1, last = -1;
  bool timedOut = false;
  std::string pending;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{out[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) == 0) {
      timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    char buffer[4096];
    const ssize_t got = ::read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      if (!pending.starts_with("{\"attempt\"")) continue;
      ++reported;
      deadline = std::chrono::steady_clock::now() + std::chrono::seconds(o->stallSeconds);
      const double rss = ResidentMb(pid);
      if (rss <= 0) continue;
      if (first < 0) first = rss;
      if (reported == o->attempts / 3) atThird = rss;
      last = rss;
    }
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::filesystem::remove_all(dir);
  std::printf("soak: %d of %d attempts, resident %.1f MB at the first, %.1f MB at attempt %d, %.1f MB at the last\n",
              reported, o->attempts, first, atThird, o->attempts / 3, last);
  std::fflush(stdout);  // before any verdict on stderr
  if (timedOut) {
    std::fprintf(stderr, "soak: attempt %d did not end within %d s\n", reported + 1, o->stallSeconds);
    return 1;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "soak: the game ended badly (status %d)\n", status);
    return 1;
  }
  if (reported != o->attempts) {
    std::fprintf(stderr, "soak: %d attempts reported of %d\n", reported, o->attempts);
    return 1;
  }
  if (last - atThird > o->boundMb) {
    std::fprintf(stderr, "soak: resident memory grew by %.2f MB after attempt %d (bound %.2f MB)\n", last - atThird,
                 o->attempts / 3, o->boundMb);
    return 1;
  }
  return 0;
}
