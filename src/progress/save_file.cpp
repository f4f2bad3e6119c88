#include "progress/save_file.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/save_target.h"
#include "platform/storage/save_worker.h"
#include "platform/storage/set_aside.h"
#include "progress/save_health.h"

namespace torre {

std::filesystem::path SaveFilePath(std::string_view name) {
  return platform::DataDirectory::Get() / name;
}

bool SaveFileExists(std::string_view name) {
  try {
    const std::filesystem::path path = SaveFilePath(name);
    std::error_code ec;
    return std::filesystem::exists(path, ec) || platform::SaveWorker::Shared().Unwritten(path);
  } catch (const std::exception&) {
    return false;
  }
}

namespace {

// The saves asked for of each file, and the newest whose outcome has been heard. Only
// the newest one's outcome tells whether the file keeps up with memory: an older write
// that lands after a newer one failed says nothing. Until the newest is heard, memory is
// what counts: the write either lands it or fails and leaves memory newer.
class SavesAsked {
 public:
  std::uint64_t Ask(std::string_view name) {
    std::lock_guard lock(mutex_);
    return ++Of(name).asked;
  }
  // Whether `save` is the newest asked of `name`; marks it heard.
  bool Hear(std::string_view name, std::uint64_t save) {
    std::lock_guard lock(mutex_);
    Saves& saves = Of(name);
    saves.heard = std::max(saves.heard, save);
    return save == saves.asked;
  }
  bool Pending(std::string_view name) {
    std::lock_guard lock(mutex_);
    const Saves& saves = Of(name);
    return saves.heard < saves.asked;
  }

 private:
  struct Saves {
    std::uint64_t asked = 0;
    std::uint64_t heard = 0;
  };
  Saves& Of(std::string_view name) {
    auto found = saves_.find(name);
    return found != saves_.end() ? found->second : saves_.emplace(std::string(name), Saves{}).first->second;
  }
  std::mutex mutex_;
  std::map<std::string, Saves, std::less<>> saves_;
};

SavesAsked savesAsked;

}  // namespace

void WriteSaveFileBytes(std::string_view name, std::vector<std::uint8_t> bytes) {
  const std::uint64_t save = savesAsked.Ask(name);
  std::filesystem::path path;
  try {
    path = SaveFilePath(name);
  } catch (const std::exception& e) {
    savesAsked.Hear(name, save);
    save_health::Failed(name, e.what());
    throw;
  }
  platform::SaveWorker::Shared().WriteFile(std::move(path), std::move(bytes),
                                           [file = std::string(name), save](const std::string& error) {
                                             if (!savesAsked.Hear(file, save)) return;
                                             if (error.empty()) {
                                               save_health::Saved(file);
                                               return;
                                             }
                                             platform::Debug::Log("Error: " + error);
                                             save_health::Failed(file, error);
                                           });
}

std::optional<std::vector<std::uint8_t>> ReadSaveFileBytes(std::string_view name) {
  const std::filesystem::path path = SaveFilePath(name);
  // A save of this file not yet heard of is heard first: one that failed on the worker
  // leaves memory newer than the file, which must not be read back over it.
  if (savesAsked.Pending(name)) platform::SaveWorker::Shared().Drain();
  // A save still on its way to the disk is what memory holds.
  if (auto unwritten = platform::SaveWorker::Shared().Unwritten(path)) return unwritten;
  if (save_health::MemoryIsNewer(name)) return std::nullopt;
  try {
    return platform::ReadFileBytes(path, nrbf::Limits{}.maxInputBytes);
  } catch (const std::system_error& e) {
    if (e.code() == std::errc::no_such_file_or_directory) return std::nullopt;
    throw;
  }
}

bool KeepSaveFileAside(std::string_view name, const std::string& reason) {
  const std::filesystem::path path = SaveFilePath(name);
  if (platform::InspectSaveTarget(path).kind != platform::SaveTargetKind::Regular) return false;
  std::filesystem::path aside;
  try {
    aside = platform::SetAside(path, "unreadable");
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string(name) + " cannot be read (" + reason + ") nor kept aside: " + e.what());
    return false;
  }
  platform::Debug::LogWarning(std::string(name) + " could not be read (" + reason + "); kept aside as " +
                              aside.filename().string() + ", the game starts anew");
  save_health::Kept({std::string(name), aside.string(), reason});
  return true;
}

}  // namespace torre
