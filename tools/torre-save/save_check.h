#pragma once
// `torre-save check`: whether the save files and the key-value store of a data
// directory read, and what the game will do with each. A file that does not exist is
// reported as absent, not as a fault: the game makes it on its next start. Nothing is
// ever waited on: a FIFO or a device in a file's place is named, not opened for reading.
#include <filesystem>
#include <string>
#include <vector>

namespace torre::tools {

struct CheckedFile {
  enum class State {
    Ok,          // reads (a store the game recovers on opening included)
    Absent,      // nothing there
    Unreadable,  // a file that does not read as what it should hold
    NotAFile,    // what the game's saves never write over (see platform/storage/save_target.h)
  };
  std::string name;
  State state = State::Ok;
  std::string detail;  // what it holds, or what is wrong and what the game will do
};

[[nodiscard]] std::vector<CheckedFile> CheckDataDirectory(const std::filesystem::path& dir);

}  // namespace torre::tools
