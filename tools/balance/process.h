#pragma once
// Runs a program without a shell (posix_spawn) and collects its standard output.
#include <filesystem>
#include <string>
#include <vector>

namespace torre::balance {

struct ProcessResult {
  bool started = false;   // false: the program could not be run at all
  int exitStatus = -1;    // the exit status, or 128 + the signal that ended it
  bool timedOut = false;  // it ran past the time allowed and was killed
  std::string output;     // its standard output
};

struct RunPlace {
  std::filesystem::path errorLog;    // standard error is appended here; empty: dropped
  std::filesystem::path workingDir;  // empty: this process's
  double timeoutSeconds = 0;         // wall seconds before it is killed; 0: no limit
};

// Runs `program` with `args` (PATH is searched when it has no slash).
[[nodiscard]] ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                       const RunPlace& place = {});

}  // namespace torre::balance
