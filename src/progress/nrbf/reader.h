#pragma once
// Decodes one MS-NRBF stream into a Graph. Built for files from anywhere: it accepts
// only the records of plain object graphs and only the class names it is given, bounds
// every length and count by the bytes that are left and by Limits before allocating,
// and reports the first fault as a FormatError naming the byte offset.
#include <cstdint>
#include <span>
#include <string_view>

#include "progress/nrbf/format.h"
#include "progress/nrbf/graph.h"

namespace torre::nrbf {

struct ReadOptions {
  // The class names a file may use (see IsAllowedClass). Any other name is refused.
  std::span<const std::string_view> classes;
  Limits limits;
};

// Whether a file may name `className`: one of `classes`, an array of one ("Achievement[]")
// or a generic list of one under any assembly qualification.
[[nodiscard]] bool IsAllowedClass(std::string_view className, std::span<const std::string_view> classes);

// The graph of `bytes`, its references resolved and its root a class object.
// Throws FormatError.
[[nodiscard]] Graph ReadGraph(std::span<const std::uint8_t> bytes, const ReadOptions& options);
// The same into `graph`, cleared first; its buffers are reused, so a decoder that reads
// many files can keep one graph.
void ReadGraph(std::span<const std::uint8_t> bytes, const ReadOptions& options, Graph& graph);

}  // namespace torre::nrbf
