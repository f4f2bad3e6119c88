/*
 * Reports the outcome of each write to save_health and asks there before each read, so a file
 * behind memory is treated as absent.
 */
#include "progress/save_file.h"

#include <cerrno>
#include <system_error>

#include "platform/storage/data_directory.h"
#include "progress/save_health.h"

namespace torre {

std::filesystem::path SaveFilePath(std::string_view name) {
  return platform::DataDirectory::Get() / name;
}

bool SaveFileExists(std::string_view name) {
  try {
    // The error_code takes failures of the check itself; the catch takes those of finding the
    // directory.
    std::error_code ec;
    return std::filesystem::exists(SaveFilePath(name), ec);
  } catch (const std::exception&) {
    return false;
  }
}

void WriteSaveFileBytes(std::string_view name, const std::vector<std::uint8_t>& bytes) {
  try {
    platform::AtomicWriteFile(SaveFilePath(name), bytes);
  } catch (const std::exception& e) {
    save_health::Failed(name, e.what());
    throw;
  }
  save_health::Saved(name);
}

std::optional<std::vector<std::uint8_t>> ReadSaveFileBytes(std::string_view name) {
  if (save_health::MemoryIsNewer(name)) return std::nullopt;
  try {
    return platform::ReadFileBytes(SaveFilePath(name), nrbf::Limits{}.maxInputBytes);
  } catch (const std::system_error& e) {
    // Other errors, such as denied access, must not pass for a missing save.
    if (e.code() == std::errc::no_such_file_or_directory) return std::nullopt;
    throw;
  }
}

}  // namespace torre
