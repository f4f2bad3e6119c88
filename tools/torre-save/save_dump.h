#pragma once
// A save file as JSON: {"$class": "GameData", "level": 1, ...} with members in file
// order, a generic list as the array of its first _size entries, null as null, floats
// in their shortest round-trip form. An object met more than once carries "$id" where
// it first appears and is {"$ref": id} after (the current colour pattern, normally).
// Members the records do not have are shown too, as the file holds them.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>

#include "progress/nrbf/graph.h"

namespace torre::tools {

// Checks the file as the record its root names, then dumps it. Throws nrbf::FormatError.
[[nodiscard]] nlohmann::ordered_json DumpSaveFile(std::span<const std::uint8_t> bytes);

// The graph from its root. Throws nrbf::FormatError for a graph too deep or too
// repetitive to show.
[[nodiscard]] nlohmann::ordered_json DumpGraph(const nrbf::Graph& graph);

}  // namespace torre::tools
