#include "save_check.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <system_error>

#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/scratch_folder.h"
#include "progress/save_decode.h"

namespace torre::tools {
namespace {

// The journals SQLite keeps beside a store; it opens them with the store.
constexpr const char* kStoreJournals[] = {"-journal", "-wal", "-shm"};
// Far beyond any store of the game's: a copy to check never takes more memory than this.
constexpr std::size_t kMaxStoreBytes = 256u << 20;

// What stands in `path`'s place when it is not a regular file (a link is followed), e.g.
// "a FIFO" or "a dangling link"; nullopt for a regular file, for nothing at all, and for
// a place that cannot be looked at (its reader then says why).
std::optional<std::string> NotARegularFile(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return "a dangling link";
    if (errno == ELOOP) return "a link that loops";
    return std::string("a link that cannot be followed (") + std::strerror(errno) + ")";
  }
  if (S_ISREG(info.st_mode)) return std::nullopt;
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISFIFO(info.st_mode)) return "a FIFO";
  if (S_ISCHR(info.st_mode)) return "a character device";
  if (S_ISBLK(info.st_mode)) return "a block device";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  return "not a regular file";
}

bool Absent(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

template <class Record>
CheckedFile CheckSaveFile(const std::filesystem::path& dir, const char* name, const char* record) {
  CheckedFile result;
  result.name = name;
  const std::filesystem::path path = dir / name;
  if (Absent(path)) {
    result.state = CheckedFile::State::Absent;
  } else if (std::optional<std::string> what = NotARegularFile(path)) {
    result.state = CheckedFile::State::NotAFile;
    result.detail = *what + "; the game leaves it untouched, and every save of " + name + " fails (the player is told)";
  } else {
    try {
      // Opened without waiting, and refused unless it is a regular file by then.
      auto bytes = platform::ReadFileBytes(path, nrbf::Limits{}.maxInputBytes);
      (void)Decode<Record>(bytes);
      result.detail = std::string(record) + ", " + std::to_string(bytes.size()) + " bytes";
    } catch (const std::exception& e) {
      result.state = CheckedFile::State::Unreadable;
      result.detail = std::string(e.what()) + "; the game will move it aside as " + name +
                      ".unreadable-YYYYmmdd-HHMMSS, start it afresh and tell the player";
    }
  }
  return result;
}

// What the game makes of a store that does not read as it stands (read-only, as the
// check opens it): the game opens it for writing, which replays a journal left by a
// copy killed mid-write. Tried on a copy, so the check itself changes nothing.
CheckedFile CheckStoreAsTheGameOpensIt(const std::filesystem::path& store, const std::string& problem) {
  CheckedFile result;
  result.name = platform::PlayerPrefs::kFileName;
  const platform::ScratchFolder scratch(platform::ThrowawayFolderRoot(), "torre-save-check");
  const std::filesystem::path copy = scratch.path() / store.filename();
  try {
    platform::AtomicWriteFile(copy, platform::ReadFileBytes(store, kMaxStoreBytes));
    for (const char* suffix : kStoreJournals) {
      const std::filesystem::path journal = store.string() + suffix;
      if (!Absent(journal))
        platform::AtomicWriteFile(copy.string() + suffix, platform::ReadFileBytes(journal, kMaxStoreBytes));
    }
  } catch (const std::exception& e) {
    result.state = CheckedFile::State::Unreadable;
    result.detail =
        problem + " (" + e.what() + "); the game cannot open it either and keeps no preferences (the player is told)";
    return result;
  }
  bool recovered = false;
  {
    platform::KeyValueStore opened(copy);
    recovered = opened.isOpen() && platform::KeyValueStore::Check(copy).empty();
  }
  // The game moves a store it cannot use aside; on the copy that shows as a second file.
  bool movedAside = false;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path(), ec)) {
    movedAside = movedAside || entry.path().filename().string().find(".corrupt-") != std::string::npos;
  }
  if (recovered && !movedAside) {
    result.detail = "key-value store, recoverable: the game replays its journal on the next start (" + problem + ")";
  } else {
    result.state = CheckedFile::State::Unreadable;
    result.detail = problem + "; the game will move it aside and start an empty store";
  }
  return result;
}

CheckedFile CheckStore(const std::filesystem::path& dir) {
  CheckedFile result;
  result.name = platform::PlayerPrefs::kFileName;
  const std::filesystem::path store = dir / result.name;
  if (Absent(store)) {
    result.state = CheckedFile::State::Absent;
    return result;
  }
  if (std::optional<std::string> what = NotARegularFile(store)) {
    result.state = CheckedFile::State::NotAFile;
    result.detail = *what + "; the game leaves it untouched and keeps no preferences (the player is told)";
    return result;
  }
  // SQLite opens the journals too, and would wait on a FIFO there.
  for (const char* suffix : kStoreJournals) {
    const std::string journal = result.name + suffix;
    if (std::optional<std::string> what = NotARegularFile(dir / journal)) {
      result.state = CheckedFile::State::NotAFile;
      result.detail = "its journal " + journal + " is " + *what + ", which the store cannot use; remove it";
      return result;
    }
  }
  if (std::string problem = platform::KeyValueStore::Check(store); !problem.empty()) {
    return CheckStoreAsTheGameOpensIt(store, problem);
  }
  result.detail = "key-value store";
  return result;
}

}  // namespace

std::vector<CheckedFile> CheckDataDirectory(const std::filesystem::path& dir) {
  return {CheckSaveFile<GameData>(dir, "game_data.dat", "GameData"),
          CheckSaveFile<GameAchievements>(dir, "game_achievements.dat", "GameAchievements"),
          CheckSaveFile<GameSettings>(dir, "game_settings.dat", "GameSettings"), CheckStore(dir)};
}

}  // namespace torre::tools
