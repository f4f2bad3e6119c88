#pragma once
// The save-file records to MS-NRBF bytes, laid out as .NET's BinaryFormatter lays out
// the same classes: no namespace, the library below, lists as
// System.Collections.Generic.List`1 with a capacity grown as appending grows it.
//
// Encode keeps its working graph per thread from call to call (the game saves these
// files at every scene start), so only the bytes are allocated. Safe from any thread;
// each thread has its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "progress/nrbf/graph.h"
#include "progress/save_records.h"

namespace torre {

// The name of the game's code module, written as the library of every save file.
inline constexpr std::string_view kSaveLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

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

}  // namespace torre
