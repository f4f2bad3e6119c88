#pragma once
// MS-NRBF bytes to the save-file records. Takes any conforming file of these classes:
// any library name, any qualification of the list type; members matched by name, a
// missing member reads as 0, false or no text, an unknown one is skipped. Every decode
// fault is an nrbf::FormatError that names the byte offset.
//
// Decode keeps its working graph per thread from call to call (the game loads these
// files at every scene start), so only the records themselves are allocated. Safe
// from any thread; each thread has its own.
#include <cstdint>
#include <span>
#include <string_view>

#include "progress/nrbf/graph.h"
#include "progress/save_records.h"

namespace torre {

// The classes a save file may name (also what torre-save reads).
[[nodiscard]] std::span<const std::string_view> SaveFileClasses();

// Any graph of the save-file classes (what torre-save dumps). Throws nrbf::FormatError.
[[nodiscard]] nrbf::Graph ReadSaveGraph(std::span<const std::uint8_t> bytes);

// The record of a file whose root is a `Record`. Throws nrbf::FormatError.
template <class Record>
[[nodiscard]] Record Decode(std::span<const std::uint8_t> bytes);
template <>
[[nodiscard]] GameData Decode<GameData>(std::span<const std::uint8_t> bytes);
template <>
[[nodiscard]] GameAchievements Decode<GameAchievements>(std::span<const std::uint8_t> bytes);
template <>
[[nodiscard]] GameSettings Decode<GameSettings>(std::span<const std::uint8_t> bytes);

// The same, always through the general object graph. Decode reads the achievements file
// straight into its records (see save_achievements_reader.h) and falls back on this for
// any file that reader declines; the tests hold the two to one result.
template <class Record>
[[nodiscard]] Record DecodeThroughGraph(std::span<const std::uint8_t> bytes);
template <>
[[nodiscard]] GameData DecodeThroughGraph<GameData>(std::span<const std::uint8_t> bytes);
template <>
[[nodiscard]] GameAchievements DecodeThroughGraph<GameAchievements>(std::span<const std::uint8_t> bytes);
template <>
[[nodiscard]] GameSettings DecodeThroughGraph<GameSettings>(std::span<const std::uint8_t> bytes);

}  // namespace torre
