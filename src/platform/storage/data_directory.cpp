/*
 * Settles which folder keeps the game's data and makes it when asked. The chosen folder and a
 * change counter sit in one state behind a mutex, while the environment is read afresh whenever no
 * folder was set. Get and Problem both build on Resolve, the first throwing when the folder cannot
 * be had and the second turning the trouble into text.
 */
#include "platform/storage/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

struct State {
  std::mutex mutex;
  std::filesystem::path override;
  std::uint64_t generation = 0;
};

// Built at the first call, so it is ready even for callers that run during static initialization.
State& state() {
  static State s;
  return s;
}

std::filesystem::path HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // No HOME (a service, a bare container): the password database still knows.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when no entry matches, so found is checked too. The strings it
  // points to live in buffer.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir) {
    return found->pw_dir;
  }
  throw std::runtime_error("no home directory is known for the data directory; pass --data-dir DIR");
}

}  // namespace

void DataDirectory::Set(const std::filesystem::path& directory) {
  std::lock_guard lock(state().mutex);
  // Made absolute so that a later change of working directory cannot move it: "saves" set from
  // /games stays /games/saves.
  state().override = directory.empty() ? directory : std::filesystem::absolute(directory);
  ++state().generation;
}

std::filesystem::path DataDirectory::Resolve() {
  {
    std::lock_guard lock(state().mutex);
    if (!state().override.empty()) return state().override;
  }
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / "torre";
  }
  return HomeDirectory() / ".local" / "share" / "torre";
}

std::filesystem::path DataDirectory::Get() {
  std::filesystem::path dir = Resolve();
  std::filesystem::create_directories(dir);
  return dir;
}

std::string DataDirectory::Problem() {
  std::filesystem::path dir;
  try {
    dir = Resolve();
  } catch (const std::exception& e) {
    return e.what();
  }
  std::error_code ec;
  const auto status = std::filesystem::status(dir, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
    return dir.string() + " is not a folder";
  std::filesystem::create_directories(dir, ec);
  if (ec) return dir.string() + " cannot be made: " + ec.message();
  // Creating a file in a folder takes search permission as well as write permission.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return dir.string() + " cannot be written: " + std::strerror(errno);
  return {};
}

std::uint64_t DataDirectory::generation() {
  std::lock_guard lock(state().mutex);
  return state().generation;
}

std::filesystem::path ThrowawayFolderRoot() {
  const std::filesystem::path memory = "/dev/shm";
  std::error_code ec;
  if (std::filesystem::is_directory(memory, ec) && ::access(memory.c_str(), W_OK | X_OK) == 0) return memory;
  return std::filesystem::temp_directory_path();
}

}  // namespace platform
