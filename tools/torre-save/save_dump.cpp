/*
 * Turns the bytes of a save file into ordered JSON. The bytes are first read as a graph, then
 * decoded as the record the root names purely to reject bad content, and the output is made from
 * the graph, not from the decoded record. Dumper walks that graph twice: a counting pass finds the
 * objects met more than once, and the printing pass relies on those counts to decide which objects
 * need an id. The printing pass also spends a text budget and limits nesting, so a small file
 * cannot produce endless output.
 */
#include "save_dump.h"

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "progress/save_decode.h"

namespace torre::tools {
namespace {

using nrbf::Graph;
using nrbf::NodeIndex;
using nrbf::NodeKind;
using nrbf::PrimitiveType;
using nrbf::Value;
using Json = nlohmann::ordered_json;

// A float as the double that prints as its shortest round-trip text.
double Shortest(float f) {
  // Widening the float directly would expose its binary error: 0.1f would print as
  // 0.10000000149011612. Going through the text "0.1" gives the double 0.1 instead. 32 characters
  // are enough for any shortest float.
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, f).ptr;
  double d = 0;
  std::from_chars(text, end, d);
  return d;
}

// Encodes one code point in one to four bytes, six bits in each trailing byte. For example 0xE9
// becomes C3 A9, and 0x20AC becomes E2 82 AC.
std::string Utf8(std::uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

Json Primitive(const Graph& g, const Value& v) {
  auto bits = v.bits;
  switch (v.type) {
    case PrimitiveType::Boolean: return v.AsBoolean();
    case PrimitiveType::Single: return Shortest(v.AsSingle());
    case PrimitiveType::Double: {
      double d;
      // The bits are the double's own representation, so they are copied as they are; a cast would
      // convert their integer value.
      std::memcpy(&d, &bits, sizeof d);
      return d;
    }
    case PrimitiveType::Char: return Utf8(static_cast<std::uint32_t>(bits));
    case PrimitiveType::Decimal: return std::string(g.Text(v.node));
    // Narrowing before the return restores the sign: low bits 0xFF print as -1, not 255.
    case PrimitiveType::SByte: return static_cast<std::int8_t>(bits);
    case PrimitiveType::Int16: return static_cast<std::int16_t>(bits);
    case PrimitiveType::Int32: return v.AsInt32();
    // Times and durations are shown as the raw signed 64-bit number, not as a formatted date.
    case PrimitiveType::Int64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return static_cast<std::int64_t>(bits);
    case PrimitiveType::Byte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64: return bits;
  }
  return nullptr;
}

// Each object is written out once: where it is met again it is {"$ref": id}, and the
// first place carries "$id" (a list or an array met twice becomes {"$id": id,
// "$values": [...]}). So cycles and shared objects, which only members the records do
// not have can make, end; strings print wherever they are met, up to a budget.
class Dumper {
 public:
  static constexpr int kMaxDepth = 200;

  Dumper(const Graph& g, std::size_t textBudget)
      : g_(g), seen_(g.nodes.size(), 0), ids_(g.nodes.size(), 0), textBudget_(textBudget) {}

  Json Run() {
    Count();
    return Node(g_.root, 0);
  }

 private:
  // A class counts as a list only if both its name and its two members fit. Elements dereferences
  // those members without a test, so it depends on this check; a class that fails it is printed
  // member by member.
  [[nodiscard]] bool IsList(NodeIndex n) const {
    return g_.node(n).kind == NodeKind::Class && !nrbf::ListElementClass(g_.ClassOf(n).name).empty() &&
           g_.Member(n, "_items") && g_.Member(n, "_size");
  }

  // How often each object is met walking from the root.
  void Count() {
    // An explicit stack keeps a deeply nested graph from exhausting the call stack here, before
    // Node can apply its depth limit.
    std::vector<NodeIndex> pending{g_.root};
    while (!pending.empty()) {
      NodeIndex n = pending.back();
      pending.pop_back();
      // The count rises at every meeting, but the children are pushed only at the first, which
      // ends the walk on cycles.
      if (seen_[n]++ > 0 || g_.node(n).kind == NodeKind::String) continue;
      for (const Value& v : g_.Values(n)) {
        if (v.kind == Value::Kind::Object) pending.push_back(v.node);
      }
    }
  }

  Json ValueOf(const Value& v, int depth) {
    if (v.IsNull()) return nullptr;
    if (v.kind == Value::Kind::Primitive) return Primitive(g_, v);
    return Node(v.node, depth);
  }

  Json Node(NodeIndex n, int depth) {
    const auto& node = g_.node(n);
    if (node.kind == NodeKind::String) {
      // Strings get no ids and are printed in full at each meeting, so each printing is charged to
      // the budget and nothing is given back.
      if (node.count > textBudget_) {
        throw nrbf::FormatError("the file names its strings so often that the dump would be too large", node.offset);
      }
      textBudget_ -= node.count;
      return std::string(g_.Text(n));
    }
    // This comes before the depth test because a reference goes no deeper.
    if (ids_[n] != 0) return Json{{"$ref", ids_[n]}};
    if (depth > kMaxDepth) {
      throw nrbf::FormatError("objects nest more than " + std::to_string(kMaxDepth) + " deep", node.offset);
    }
    // The id is stored before the children are visited, so a cycle leading back here finds it and
    // prints a reference. An object met once keeps 0, meaning no id; the first shared one gets 1.
    int id = seen_[n] > 1 ? (ids_[n] = ++nextId_) : 0;
    if (node.kind == NodeKind::Class && !IsList(n)) {
      Json object = Json::object();
      object["$class"] = g_.ClassOf(n).name;
      if (id != 0) object["$id"] = id;
      const auto& cls = g_.ClassOf(n);
      auto members = g_.Values(n);
      for (std::size_t i = 0; i < members.size(); ++i) object[cls.memberNames[i]] = ValueOf(members[i], depth + 1);
      return object;
    }
    Json values = Json::array();
    for (const Value& e : Elements(n)) values.push_back(ValueOf(e, depth + 1));
    if (id == 0) return values;
    return Json{{"$id", id}, {"$values", std::move(values)}};
  }

  // An array's elements, or a list's first _size entries.
  [[nodiscard]] std::span<const Value> Elements(NodeIndex n) const {
    if (g_.node(n).kind == NodeKind::Array) return g_.Values(n);
    const Value& items = *g_.Member(n, "_items");
    // A list whose _items is null or not an array prints as empty.
    if (items.kind != Value::Kind::Object || g_.node(items.node).kind != NodeKind::Array) return {};
    auto elements = g_.Values(items.node);
    const Value& sizeValue = *g_.Member(n, "_size");
    // The size comes from the file, so a negative one becomes 0 and one beyond the array is cut to
    // its length: 5 with 4 slots gives 4 elements.
    auto size = sizeValue.Is(PrimitiveType::Int32) ? static_cast<std::size_t>(std::max(0, sizeValue.AsInt32())) : 0;
    return elements.first(std::min(size, elements.size()));
  }

  const Graph& g_;
  std::vector<std::uint32_t> seen_;
  std::vector<int> ids_;
  std::size_t textBudget_;
  int nextId_ = 0;
};

}  // namespace

Json DumpGraph(const Graph& graph) {
  // The budget grows with the graph's own text plus 1 MiB, so 1000 bytes of text allow 1064576.
  return Dumper(graph, 16 * graph.text.size() + (1u << 20)).Run();
}

Json DumpSaveFile(std::span<const std::uint8_t> bytes) {
  Graph graph = ReadSaveGraph(bytes);
  const std::string& root = graph.ClassOf(graph.root).name;
  // The decoded record is thrown away; the call is made for the FormatError it raises when the
  // content does not fit.
  if (root == "GameData") {
    (void)Decode<GameData>(bytes);
  } else if (root == "GameAchievements") {
    (void)Decode<GameAchievements>(bytes);
  } else if (root == "GameSettings") {
    (void)Decode<GameSettings>(bytes);
  } else {
    throw nrbf::FormatError("the root is a '" + root + "', not a GameData, GameAchievements or GameSettings record",
                            graph.node(graph.root).offset);
  }
  return DumpGraph(graph);
}

}  // namespace torre::tools
