/*
 * Starts a program with posix_spawn and hands its merged output back a line at a time through one
 * pipe. The constructor fills the pid and the pipe's read end, ReadLine drains that end through a
 * carry-over buffer, and Wait or the destructor reaps the process. Read the output before calling
 * Wait, since a child facing a full pipe blocks and never exits.
 */
#include "child_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace bench {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return;
  std::vector<std::string> env(environment);
  for (char** e = environ; *e; ++e) env.emplace_back(*e);  // ours first: the first of a name wins
  // The pointers below refer into argv's and env's strings, so env must be complete before they
  // are taken: growing it could move the strings.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  start_ = std::chrono::steady_clock::now();
  if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
  // Our write end is closed next. While it stayed open, read() would never report the end of the
  // output.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  output_ = pipeEnds[0];
}

// A child nobody waited for is killed and reaped; after Wait, pid_ is -1 and no signal goes to a
// reused pid.
ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
  if (output_ >= 0) ::close(output_);
}

bool ChildProcess::ReadLine(std::string& line) {
  for (;;) {
    // With "a\nb" pending, this returns "a" and keeps "b"; a later read of "c\n" makes the next
    // line "bc".
    if (const auto end = pending_.find('\n'); end != std::string::npos) {
      line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return true;
    }
    char buffer[4096];
    const ssize_t got = output_ < 0 ? 0 : ::read(output_, buffer, sizeof buffer);
    // End of output and a read error are treated alike: an unterminated last line is returned
    // once, then false.
    if (got <= 0) {
      if (pending_.empty()) return false;
      line = std::move(pending_);
      pending_.clear();
      return true;
    }
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}

int ChildProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  const pid_t waited = ::waitpid(pid_, &status, 0);
  // The pid is given up once reaped, so a second call returns -1.
  pid_ = -1;
  return waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string GameProgram() {
  if (const char* path = std::getenv("TORRE_BENCH_GAME"); path && *path) return path;
  // build/<preset>/bench/torre-bench -> build/<preset>/src/app/torre
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "src/app/torre").string();
}

double ResidentMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // "VmRSS:   20480 kB" gives 20.0: strtod skips the blanks and stops before the unit.
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0;
}

}  // namespace bench
