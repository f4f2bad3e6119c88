#pragma once
// Encodes a Graph as MS-NRBF the way .NET's BinaryFormatter lays out the same object
// graph: the root first, then every other object breadth-first in the order it was
// first referenced; a string inline where it first appears; full member metadata once
// per class and ClassWithId after; null array slots as runs; object ids handed out as
// BinaryFormatter hands them out (an array element that is already known uses up an
// id), so the two writers' files compare byte for byte.
#include <cstdint>
#include <vector>

#include "progress/nrbf/graph.h"

namespace torre::nrbf {

// The stream for `graph` from graph.root. Throws std::logic_error when a primitive
// member holds a value of another type than it declares (a bug in the caller).
[[nodiscard]] std::vector<std::uint8_t> WriteGraph(const Graph& graph);

}  // namespace torre::nrbf
