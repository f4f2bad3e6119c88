/*
 * Starts a child process with its output on a pipe and reads that until the pipe closes or the
 * time is up, then collects the exit status. The steps depend on their order: the parent's write
 * end is closed before reading, and the child is waited for last, so it leaves no zombie.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

extern char** environ;

namespace torre::balance {

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args, const RunPlace& place) {
  ProcessResult result;
  int pipeEnds[2];
  // Close-on-exec keeps the pipe out of children started by other threads, which would hold it
  // open. The dup2 below gives this child a copy without that flag.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const std::string log = place.errorLog.empty() ? "/dev/null" : place.errorLog.string();
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (!place.workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, place.workingDir.c_str());
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held a write end, read would not report the end of output.
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return result;
  }
  result.started = true;
  using Clock = std::chrono::steady_clock;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(place.timeoutSeconds));
  char buffer[4096];
  for (;;) {
    int wait = -1;
    if (place.timeoutSeconds > 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) {
        // Its output so far is kept; the pipe closes when it dies.
        kill(pid, SIGKILL);
        result.timedOut = true;
        break;
      }
      // Waits at most a second at a time, then the loop checks the deadline again.
      wait = static_cast<int>(std::min<long long>(left, 1000));
    }
    pollfd ready{pipeEnds[0], POLLIN, 0};
    const int polled = poll(&ready, 1, wait);
    if (polled < 0 && errno != EINTR) break;
    if (polled <= 0) continue;
    const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
    if (n > 0) {
      result.output.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed at the deadline by signal 9 gives 128 + 9 = 137.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace torre::balance
