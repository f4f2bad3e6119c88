#pragma once
// A folder a run makes for itself and throws away afterwards (a replay's data folder, a
// report job's), named ROOT/PREFIX-PID-START-XXXXXX after the process that owns it: its
// PID and the PID's start time, so a PID the system has handed to a later process is
// told apart. The folder goes with the object, at the process's exit, and when SIGTERM
// or SIGINT ends the process (where nothing else handles them); one left by a run killed
// outright (SIGKILL, a power cut) goes when the next folder of that prefix is made.
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace platform {

class ScratchFolder {
 public:
  // Removes ROOT's PREFIX folders whose owners have ended, then makes a new one. Throws
  // std::system_error when it cannot be made.
  ScratchFolder(const std::filesystem::path& root, std::string_view prefix);
  // Removes the folder and everything in it (links inside are removed, never followed).
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  // Removes the PREFIX folders in ROOT whose owning process has ended: only folders of
  // this user named exactly as the constructor names them; a live run's stays, and so
  // does one whose owner cannot be told dead. Returns how many went.
  static std::size_t RemoveOrphans(const std::filesystem::path& root, std::string_view prefix);

 private:
  std::filesystem::path path_;
  // Its place among the folders a signal removes, or -1 when none was free (the page,
  // which no signal ends, keeps none).
  [[maybe_unused]] int slot_ = -1;
};

}  // namespace platform
