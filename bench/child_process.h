#pragma once
// A program the benchmark starts and reads line by line: the game itself for the
// figures that need a whole process (its start, its memory over a long run).
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

class ChildProcess {
 public:
  // Starts `argv` (argv[0] is the path) with `environment` added to this process's,
  // its standard output and error on one pipe. `started()` is false when it could not.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  [[nodiscard]] bool started() const { return pid_ > 0; }
  [[nodiscard]] pid_t pid() const { return pid_; }
  // The moment just before the program was started.
  [[nodiscard]] std::chrono::steady_clock::time_point startTime() const { return start_; }
  // The next line of its output without the newline; false at the end of its output.
  bool ReadLine(std::string& line);
  // Waits for it to end; its exit status, or -1 when a signal ended it.
  int Wait();

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string pending_;
  std::chrono::steady_clock::time_point start_;
};

// The game program next to this benchmark in the build tree, or TORRE_BENCH_GAME.
[[nodiscard]] std::string GameProgram();

// The resident memory of a process in megabytes (VmRSS), 0 when it cannot be read.
[[nodiscard]] double ResidentMegabytes(pid_t pid);

}  // namespace bench
