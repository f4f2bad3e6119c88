#pragma once
// The save-file records to and from MS-NRBF bytes.
//
// Writing lays the records out as .NET's BinaryFormatter does for the same classes
// (no namespace, the library below, lists as System.Collections.Generic.List`1 with a
// capacity grown as appending grows it). Reading takes any conforming file of these
// classes: any library name, any qualification of the list type; members matched by
// name, a missing member reads as 0, false or no text, an unknown one is skipped.
// Every decode fault is an nrbf::FormatError that names the byte offset.
//
// Encode and Decode keep their working graph per thread from call to call (the game
// saves and loads these files at every scene start), so only the bytes and the records
// themselves are allocated. Safe from any thread; each thread has its own.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "progress/nrbf_graph.h"
#include "progress/save_records.h"

namespace torre {

// The name of the game's code module, written as the library of every save file.
inline constexpr std::string_view kSaveLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The classes a save file may name (also what torre-save reads).
[[nodiscard]] std::span<const std::string_view> SaveFileClasses();

// The full type name written for a list of `elementClass`.
[[nodiscard]] std::string ListTypeName(std::string_view elementClass);

// Length of the element array of a list of `count` entries that was filled by
// appending one at a time (0, then 4, doubling), which is what the file records.
[[nodiscard]] std::int32_t ListCapacity(std::size_t count);

// The graph Encode writes: for tests and tools that look at or alter it.
[[nodiscard]] nrbf::Graph ToGraph(const GameData& record);
[[nodiscard]] nrbf::Graph ToGraph(const GameAchievements& record);
[[nodiscard]] nrbf::Graph ToGraph(const GameSettings& record);

[[nodiscard]] std::vector<std::uint8_t> Encode(const GameData& record);
[[nodiscard]] std::vector<std::uint8_t> Encode(const GameAchievements& record);
[[nodiscard]] std::vector<std::uint8_t> Encode(const GameSettings& record);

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
// straight into its records (see save_achievements_direct.h) and falls back on this for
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
