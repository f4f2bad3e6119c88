/*
 * Captures, compares, hashes and restores the state of a data folder. TakeSnapshot reads the save
 * files and key-value entries into a DataSnapshot, which RestoreSnapshot can write into another
 * folder. Digest reduces a snapshot to one number, and FirstDifference names what differs between
 * two. Both maps are ordered by key, so equal contents are walked in the same sequence however
 * they were inserted.
 */
#include "replay/data_snapshot.h"

#include <span>
#include <system_error>

#include "platform/storage/atomic_file.h"
#include "platform/storage/player_prefs.h"
#include "replay/replay_file.h"
#include "replay/state_hasher.h"

namespace torre::replay {
namespace {

// No save file comes near this; a bigger one is not the game's.
constexpr std::size_t kMaxSaveFileBytes = 16 << 20;

}  // namespace

std::uint64_t DataSnapshot::Digest() const {
  Hasher hash;
  hash.Add(static_cast<std::uint64_t>(files.size()));
  for (const auto& [name, bytes] : files) hash.Add(name).Add(bytes);
  hash.Add(static_cast<std::uint64_t>(entries.size()));
  for (const auto& [key, value] : entries) {
    // The variant's index goes in before the value, so a number and a text under the same key are
    // told apart by type as well as by content.
    hash.Add(key).Add(static_cast<std::uint8_t>(value.index()));
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      hash.Add(*number);
    } else {
      hash.Add(std::get<std::string>(value));
    }
  }
  return hash.value();
}

std::string DataSnapshot::FirstDifference(const DataSnapshot& other) const {
  for (const std::string_view name : kSaveFileNames) {
    const auto mine = files.find(name);
    const auto theirs = other.files.find(name);
    const bool same = (mine == files.end()) == (theirs == other.files.end()) &&
                      (mine == files.end() || mine->second == theirs->second);
    if (!same) return std::string(name);
  }
  // The first pass finds keys of this snapshot that are absent or different in the other; the
  // second is needed for keys that only the other has.
  for (const auto* from : {this, &other}) {
    const auto& to = from == this ? other : *this;
    for (const auto& [key, value] : from->entries) {
      const auto match = to.entries.find(key);
      if (match == to.entries.end() || match->second != value) return "the key-value entry " + Printable(key);
    }
  }
  return {};
}

DataSnapshot TakeSnapshot(const std::filesystem::path& dir) {
  DataSnapshot snapshot;
  for (const std::string_view name : kSaveFileNames) {
    const std::filesystem::path path = dir / name;
    std::error_code ec;
    // Given an error code, exists returns false on a failed lookup rather than throwing, so such a
    // file is left out just like an absent one.
    if (!std::filesystem::exists(path, ec)) continue;
    const std::vector<std::uint8_t> bytes = platform::ReadFileBytes(path, kMaxSaveFileBytes);
    snapshot.files.emplace(name, std::string(bytes.begin(), bytes.end()));
  }
  const std::filesystem::path store = dir / platform::PlayerPrefs::kFileName;
  std::error_code ec;
  if (std::filesystem::exists(store, ec)) snapshot.entries = platform::KeyValueStore(store).Entries();
  return snapshot;
}

void RestoreSnapshot(const std::filesystem::path& dir, const DataSnapshot& snapshot) {
  for (const auto& [name, bytes] : snapshot.files) {
    platform::AtomicWriteFile(dir / name, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
  // Returning here means no store is opened when there is nothing to put in it.
  if (snapshot.entries.empty()) return;
  platform::KeyValueStore store(dir / platform::PlayerPrefs::kFileName);
  for (const auto& [key, value] : snapshot.entries) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      store.SetInt(key, *number);
    } else {
      store.SetString(key, std::get<std::string>(value));
    }
  }
}

}  // namespace torre::replay
