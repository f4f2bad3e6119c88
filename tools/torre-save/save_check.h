#pragma once
// `torre-save check`: whether the save files and the key-value store of a data
// directory read. A file that does not exist is reported as absent, not as a fault:
// the game makes it on its next start.
#include <filesystem>
#include <string>
#include <vector>

namespace torre::tools {

struct CheckedFile {
  enum class State { Ok, Absent, Unreadable };
  std::string name;
  State state = State::Ok;
  std::string detail;  // what it holds, or what is wrong and where
};

[[nodiscard]] std::vector<CheckedFile> CheckDataDirectory(const std::filesystem::path& dir);

}  // namespace torre::tools
