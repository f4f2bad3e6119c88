/*
 * Starts a child with its standard output on a pipe, reads the pipe to its end and then collects
 * the exit status. If the pipe or the child cannot be made, the default result goes back with
 * started still false.
 */
#include "process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace torre::balance {

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args, const RunPlace& place) {
  ProcessResult result;
  int pipeEnds[2];
  // Close-on-exec keeps both ends out of children that other threads spawn meanwhile; one that
  // held the write end would delay the end of file here.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const std::string log = place.errorLog.empty() ? "/dev/null" : place.errorLog.string();
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Comes after the opens, because the actions run in order: a relative log path is still taken
  // from this process's directory.
  if (!place.workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, place.workingDir.c_str());
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process holds a write end, read would never report the end.
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return result;
  }
  result.started = true;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
    if (n > 0) {
      result.output.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipeEnds[0]);
  int status = 0;
  // Waits only after draining the pipe, since a child blocked on a full pipe would never exit.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by signal 9 gives 137.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace torre::balance
