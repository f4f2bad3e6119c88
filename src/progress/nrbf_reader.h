#pragma once
// Decodes one MS-NRBF stream into a Graph. Built for files from anywhere: it accepts
// only the records of plain object graphs and only the class names it is given, bounds
// every length and count by the bytes that are left and by Limits before allocating,
// and reports the first fault as a FormatError naming the byte offset.
#include <cstdint>
#include <span>
#include <string_view>

#include "progress/nrbf_format.h"
#include "progress/nrbf_graph.h"

namespace torre::nrbf {

struct ReadOptions {
  // The class names a file may use: these, arrays of them ("Achievement[]") and generic
  // lists of them under any assembly qualification. Any other name is refused.
  std::span<const std::string_view> classes;
  Limits limits;
};

// The graph of `bytes`, its references resolved and its root a class object.
// Throws FormatError.
[[nodiscard]] Graph ReadGraph(std::span<const std::uint8_t> bytes, const ReadOptions& options);
// The same into `graph`, cleared first; its buffers are reused, so a decoder that reads
// many files can keep one graph.
void ReadGraph(std::span<const std::uint8_t> bytes, const ReadOptions& options, Graph& graph);

}  // namespace torre::nrbf
