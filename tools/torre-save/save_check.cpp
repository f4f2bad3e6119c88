#include "save_check.h"

#include <exception>
#include <string>
#include <system_error>

#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/save_target.h"
#include "platform/storage/scratch_folder.h"
#include "progress/save_decode.h"

namespace torre::tools {
namespace {

// Far beyond any store of the game's: a copy to check never takes more memory than this.
constexpr std::size_t kMaxStoreBytes = 256u << 20;

template <class Record>
CheckedFile CheckSaveFile(const std::filesystem::path& dir, const char* name, const char* record) {
  CheckedFile result;
  result.name = name;
  const std::filesystem::path path = dir / name;
  // As the game's saves see the place: only nothing or a regular file is theirs.
  const platform::SaveTarget there = platform::InspectSaveTarget(path);
  if (there.kind == platform::SaveTargetKind::Missing) {
    result.state = CheckedFile::State::Absent;
  } else if (!there.writable()) {
    result.state = CheckedFile::State::NotAFile;
    result.detail =
        there.Describe() + "; the game leaves it untouched, and every save of " + name + " fails (the player is told)";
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
    // The journals lie beside the store's real file. The reads open without waiting and
    // take only a regular file, whatever was put there since the place was looked at.
    const std::filesystem::path real = platform::InspectSaveTarget(store).resolved;
    for (const char* suffix : platform::KeyValueStore::kJournalSuffixes) {
      const std::filesystem::path journal = real.string() + suffix;
      if (platform::InspectSaveTarget(journal).kind == platform::SaveTargetKind::Missing) continue;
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
  const platform::SaveTarget there = platform::InspectSaveTarget(store);
  if (there.kind == platform::SaveTargetKind::Missing) {
    result.state = CheckedFile::State::Absent;
    return result;
  }
  if (!there.writable()) {
    result.state = CheckedFile::State::NotAFile;
    result.detail = there.Describe() + "; the game leaves it untouched and keeps no preferences (the player is told)";
    return result;
  }
  // The store itself is fine, so what the game refuses stands in a journal's place.
  if (std::string refused = platform::KeyValueStore::RefusedPlace(store); !refused.empty()) {
    result.state = CheckedFile::State::NotAFile;
    result.detail = refused +
                    ", which the store cannot use: the game leaves it untouched and keeps no preferences "
                    "(the player is told); remove it";
    return result;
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
