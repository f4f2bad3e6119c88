#pragma once
// The save files: one record per file, directly in the data directory, replaced whole
// and crash-safely on every save.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/atomic_file.h"
#include "progress/nrbf/format.h"
#include "progress/save_decode.h"
#include "progress/save_encode.h"

namespace torre {

// The save file `name` ("game_data.dat") in the data directory.
[[nodiscard]] std::filesystem::path SaveFilePath(std::string_view name);
// Whether the save file exists; false too when the data directory cannot be found.
[[nodiscard]] bool SaveFileExists(std::string_view name);
// The bytes of the save file (those of a save still on its way to the disk first), or
// nullopt when there is none or when its last save failed (memory is newer than the
// file). Throws std::system_error when it exists but cannot be read.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> ReadSaveFileBytes(std::string_view name);

// Has the save worker replace the save file with `bytes`, which keeps the save health up
// to date on the main thread: at once without the worker's thread, a frame or two later
// with it (the old file stays as it was until the new one is whole). Throws only when
// there is no data directory to save in.
void WriteSaveFileBytes(std::string_view name, std::vector<std::uint8_t> bytes);

// Writes `record` over the save file, as WriteSaveFileBytes.
template <class Record>
void WriteSaveFile(std::string_view name, const Record& record) {
  WriteSaveFileBytes(name, Encode(record));
}

// The record in the save file, or nullopt when there is none. Throws nrbf::FormatError
// (naming the file) for a file that holds no such record, std::system_error when it
// cannot be read.
template <class Record>
[[nodiscard]] std::optional<Record> ReadSaveFile(std::string_view name) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadSaveFileBytes(name);
  if (!bytes) return std::nullopt;
  try {
    return Decode<Record>(*bytes);
  } catch (const nrbf::FormatError& e) {
    throw nrbf::FormatError(std::string(name) + ": " + e.reason(), e.offset(), e.truncated());
  }
}

// Moves the save file `name` aside (as NAME.unreadable-YYYYmmdd-HHMMSS, see
// platform::SetAside) because it cannot be read (`reason`), logs why and tells the save
// health, so the player hears of it and the next save writes a fresh file instead of
// the only copy of the player's progress. Only a regular file (or a link to one: the
// link is what moves, its target is untouched) is kept this way; anything else in its
// place is no save of the game's, and saving there fails and says so. True when moved.
bool KeepSaveFileAside(std::string_view name, const std::string& reason);

// At start-up, before any store reads its file: keeps the save file `name` aside when it
// exists but does not read as a `Record` (no permission to read it, damaged, not the
// game's). True when it was.
template <class Record>
bool KeepAsideIfUnreadable(std::string_view name) {
  try {
    (void)ReadSaveFile<Record>(name);
    return false;
  } catch (const std::exception& e) {
    return KeepSaveFileAside(name, e.what());
  }
}

}  // namespace torre
