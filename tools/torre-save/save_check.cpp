#include "save_check.h"

#include <exception>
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
    prefs.state = CheckedFile::State::Unreadable;
    prefs.detail = problem;
  } else {
    prefs.detail = "key-value store";
  }
  files.push_back(prefs);
  return files;
}

}  // namespace torre::tools
