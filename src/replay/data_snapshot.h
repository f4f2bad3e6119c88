#pragma once
// What a data folder holds for the game: its three save files and the entries of its
// key-value store. A recording starts from one; a replay puts it in place first.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/storage/key_value_store.h"
#include "progress/achievements.h"
#include "progress/data.h"
#include "themes/settings.h"

namespace torre::replay {

// The save files a snapshot may hold, and no other name: a replay file never writes
// anything else, nor anywhere else.
inline constexpr std::array<std::string_view, 3> kSaveFileNames{Data::kFileName, Achievements::kFileName,
                                                                Settings::kFileName};

struct DataSnapshot {
  std::map<std::string, std::string, std::less<>> files;  // the save files present, by name: their bytes
  std::map<std::string, platform::KeyValueStore::Value, std::less<>> entries;
  friend bool operator==(const DataSnapshot&, const DataSnapshot&) = default;

  [[nodiscard]] bool empty() const { return files.empty() && entries.empty(); }
  [[nodiscard]] std::uint64_t Digest() const;
  // The first thing that differs from `other`, for a message ("game_data.dat", "the
  // key-value entry selected_ball"); empty when they are the same.
  [[nodiscard]] std::string FirstDifference(const DataSnapshot& other) const;
};

// Reads `dir` (nothing is created or changed there: a missing store reads as no entries).
[[nodiscard]] DataSnapshot TakeSnapshot(const std::filesystem::path& dir);
// Writes `snapshot` into `dir`, which holds none of the game's data yet. Throws
// std::system_error when a file cannot be written.
void RestoreSnapshot(const std::filesystem::path& dir, const DataSnapshot& snapshot);

}  // namespace torre::replay
