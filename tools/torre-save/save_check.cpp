#include "save_check.h"

#include <unistd.h>

#include <exception>
#include <string>
#include <system_error>

#include "platform/storage/atomic_file.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/player_prefs.h"
#include "progress/save_decode.h"

namespace torre::tools {
namespace {

template <class Record>
CheckedFile CheckSaveFile(const std::filesystem::path& dir, const char* name, const char* record) {
  CheckedFile result;
  result.name = name;
  std::error_code ec;
  if (!std::filesystem::exists(dir / name, ec)) {
    result.state = CheckedFile::State::Absent;
    return result;
  }
  try {
    auto bytes = platform::ReadFileBytes(dir / name, nrbf::Limits{}.maxInputBytes);
    (void)Decode<Record>(bytes);
    result.detail = std::string(record) + ", " + std::to_string(bytes.size()) + " bytes";
  } catch (const std::exception& e) {
    result.state = CheckedFile::State::Unreadable;
    result.detail = e.what();
  }
  return result;
}

// What the game makes of a store that does not read as it stands (read-only, as the
// check opens it): the game opens it for writing, which replays a journal left by a
// copy killed mid-write. Tried on a copy, so the check itself changes nothing.
CheckedFile CheckStoreAsTheGameOpensIt(const std::filesystem::path& store, const std::string& problem) {
  CheckedFile result;
  result.name = platform::PlayerPrefs::kFileName;
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("torre-save-check-" + std::to_string(::getpid()));
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  std::filesystem::create_directories(scratch, ec);
  const std::filesystem::path copy = scratch / store.filename();
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    const std::filesystem::path from = store.string() + suffix;
    if (std::filesystem::exists(from, ec)) std::filesystem::copy_file(from, copy.string() + suffix, ec);
  }
  bool recovered = false;
  {
    platform::KeyValueStore opened(copy);
    recovered = opened.isOpen() && platform::KeyValueStore::Check(copy).empty();
  }
  // The game moves a store it cannot use aside; on the copy that shows as a second file.
  bool movedAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(scratch, ec)) {
    movedAside = movedAside || entry.path().filename().string().find(".corrupt-") != std::string::npos;
  }
  std::filesystem::remove_all(scratch, ec);
  if (recovered && !movedAside) {
    result.detail = "key-value store, recoverable: the game replays its journal on the next start (" + problem + ")";
  } else {
    result.state = CheckedFile::State::Unreadable;
    result.detail = problem + "; the game will move it aside and start an empty store";
  }
  return result;
}

}  // namespace

std::vector<CheckedFile> CheckDataDirectory(const std::filesystem::path& dir) {
  std::vector<CheckedFile> files;
  files.push_back(CheckSaveFile<GameData>(dir, "game_data.dat", "GameData"));
  files.push_back(CheckSaveFile<GameAchievements>(dir, "game_achievements.dat", "GameAchievements"));
  files.push_back(CheckSaveFile<GameSettings>(dir, "game_settings.dat", "GameSettings"));
  CheckedFile prefs;
  prefs.name = platform::PlayerPrefs::kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(dir / prefs.name, ec)) {
    prefs.state = CheckedFile::State::Absent;
  } else if (std::string problem = platform::KeyValueStore::Check(dir / prefs.name); !problem.empty()) {
    prefs = CheckStoreAsTheGameOpensIt(dir / prefs.name, problem);
  } else {
    prefs.detail = "key-value store";
  }
  files.push_back(prefs);
  return files;
}

}  // namespace torre::tools
