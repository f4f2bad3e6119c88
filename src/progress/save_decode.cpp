// Bytes to graphs to records: every member checked against the type its record needs.
#include "progress/save_decode.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "progress/nrbf/reader.h"
#include "progress/save_achievements_reader.h"
#include "progress/save_record_store.h"
#include "progress/save_schema.h"

namespace torre {
namespace {

using nrbf::FormatError;
using nrbf::Graph;
using nrbf::NodeIndex;
using nrbf::NodeKind;
using nrbf::PrimitiveType;
using nrbf::Value;

// Turns save-file bytes into records, by way of an object graph unless the direct achievements
// reader accepts the file. ScratchGraph parses the bytes into a graph kept per thread, Decoder
// checks the root's class and converts members by name and type, and NodeRecords maps graph nodes
// to records so that shared objects stay shared. Decoder also charges what it copies to a budget
// based on the input size. The graph must stay in place until the record is complete, since
// decoding works on references into it.
constexpr std::array<std::string_view, 5> kClasses{
    "GameData", "Achievement", "GameAchievements", "ColorPattern", "GameSettings",
};

// Names a member for an error message; the text is only built when one is thrown.
struct Where {
  std::string_view cls;
  std::string_view member;
  std::string_view sub = {};  // a member of the member (a list's _size)
  std::int64_t index = -1;    // an entry of a list

  [[nodiscard]] std::string Text() const {
    std::string t(cls);
    if (!member.empty()) t.append(".").append(member);
    if (index >= 0) t.append("[").append(std::to_string(index)).append("]");
    if (!sub.empty()) t.append(".").append(sub);
    return t;
  }
};

// Which member of a class holds each field of a record; -1 where the file has none.
// Computed once per class, since every object of a class shares its members.
struct MemberMap {
  // The value at the start matches no class. The map remembers just the last class index, so an
  // object of another class rebuilds it, and one map must serve a single graph and a single field
  // table.
  std::uint32_t cls = 0xFFFFFFFFu;
  std::vector<int> index;

  template <class Fields>
  const std::vector<int>& For(const Graph& g, std::uint32_t classIndex, const Fields& fields) {
    if (classIndex == cls) return index;
    cls = classIndex;
    index.clear();
    for (const auto& f : fields) index.push_back(g.classes[classIndex].MemberIndex(f.name));
    return index;
  }
};

// The record of each node of a graph, made the first time the node is met, so an
// object that two places name stays one record.
template <class T>
class NodeRecords {
 public:
  // The per-node slots are kept from file to file, like the graph.
  explicit NodeRecords(std::vector<std::uint32_t>& slots) : slot_(slots) { slot_.clear(); }

  // The record of node `n`; `made` tells whether it was just made (to be filled).
  std::shared_ptr<T> For(NodeIndex n, std::size_t nodes, bool& made) {
    // The constructor emptied the slots, so growing them here sets them all to 0. Numbers left
    // from an earlier file would otherwise pass for records of this one.
    if (slot_.size() < nodes) slot_.resize(nodes, 0);
    std::uint32_t& slot = slot_[n];
    made = slot == 0;
    // The record number is stored plus one, because 0 marks a node not yet met: record 0 is kept
    // as 1 and shared again as 0.
    if (made) slot = store_.Add() + 1;
    return store_.Share(slot - 1);
  }

 private:
  std::vector<std::uint32_t>& slot_;  // per node: 1 + its record's number, or 0
  RecordStore<T> store_;
};

class Decoder {
 public:
  Decoder(const Graph& graph, std::size_t inputBytes) : g_(graph), budget_(inputBytes) {}

  // The name must match exactly. A file holding another known class is refused here, with both
  // names in the message, before any member is read.
  NodeIndex Root(std::string_view cls) const {
    const std::string& actual = g_.ClassOf(g_.root).name;
    if (actual != cls) {
      Fail("the file holds a " + nrbf::Quoted(actual) + " record, not a " + nrbf::Quoted(cls), g_.node(g_.root).offset);
    }
    return g_.root;
  }

  template <auto& Fields, class R>
  void Scalars(NodeIndex n, R& record, MemberMap& map) {
    const auto& index = map.For(g_, g_.node(n).type, Fields);
    auto values = g_.Values(n);
    const std::string& cls = g_.ClassOf(n).name;
    schema::ForEachField<Fields>([&](std::size_t i, auto member) {
      // A member missing from the file leaves the record's field at its default. The field's own
      // type picks the Read overload, and so the type the file must hold.
      if (index[i] >= 0) Read(values[static_cast<std::size_t>(index[i])], {cls, Fields[i].name}, record.*member);
    });
  }

  void Read(const Value& v, const Where& where, std::int32_t& out) const {
    if (!v.Is(PrimitiveType::Int32)) Mismatch(v, where, "an Int32");
    out = v.AsInt32();
  }
  void Read(const Value& v, const Where& where, float& out) const {
    if (!v.Is(PrimitiveType::Single)) Mismatch(v, where, "a Single");
    out = v.AsSingle();
  }
  void Read(const Value& v, const Where& where, bool& out) const {
    if (!v.Is(PrimitiveType::Boolean)) Mismatch(v, where, "a Boolean");
    out = v.AsBoolean();
  }
  // Inline, as the others, so that `where` is only built on the way to an error.
  [[gnu::always_inline]] void Read(const Value& v, const Where& where, std::optional<SmallString>& out) {
    if (v.IsNull()) {
      out.reset();
      return;
    }
    if (!IsNode(v, NodeKind::String)) Mismatch(v, where, "a string");
    Spend(g_.node(v.node).count, v);
    out.emplace(g_.Text(v.node));
  }
  void Read(const Value& v, const Where& where, std::vector<float>& out) {
    out.clear();
    if (v.IsNull()) return;
    if (!IsNode(v, NodeKind::Array) || g_.ElementTypeOf(v.node).binaryType != nrbf::BinaryType::Primitive ||
        g_.ElementTypeOf(v.node).primitive != PrimitiveType::Single) {
      Mismatch(v, where, "an array of Single");
    }
    auto elements = g_.Values(v.node);
    Spend(elements.size() * sizeof(float), v);
    out.reserve(elements.size());
    for (const Value& e : elements) out.push_back(e.AsSingle());
  }

  // A list member: null, or a generic list of `element` records; `object(node, record)`
  // fills one element's fresh record, `shared` keeps one record per node so shared
  // objects stay shared.
  template <class T, class MakeObject>
  std::optional<std::vector<std::shared_ptr<T>>> List(const Value* v, const Where& where, std::string_view element,
                                                      NodeRecords<T>& shared, MakeObject&& object) {
    if (!v || v->IsNull()) return std::nullopt;
    if (!IsNode(*v, NodeKind::Class) || !IsListOf(g_.node(v->node).type, element)) {
      Mismatch(*v, where, "a list of " + nrbf::Quoted(element));
    }
    NodeIndex list = v->node;
    std::int32_t size = 0;
    const Value* sizeValue = g_.Member(list, schema::kSize);
    if (sizeValue) Read(*sizeValue, {where.cls, where.member, schema::kSize}, size);
    if (size < 0) Fail(where.Text() + "._size is negative (" + std::to_string(size) + ")", sizeValue->offset);
    const Value* items = g_.Member(list, schema::kItems);
    std::vector<std::shared_ptr<T>> out;
    if (!items || items->IsNull()) {
      if (size > 0)
        Fail(where.Text() + " has " + std::to_string(size) + " entries but no _items", g_.node(list).offset);
      return out;
    }
    if (!IsNode(*items, NodeKind::Array)) Mismatch(*items, {where.cls, where.member, schema::kItems}, "an array");
    auto elements = g_.Values(items->node);
    if (static_cast<std::size_t>(size) > elements.size()) {
      Fail(where.Text() + "._size " + std::to_string(size) + " exceeds its " + std::to_string(elements.size()) +
               " _items",
           g_.node(items->node).offset);
    }
    Spend(static_cast<std::size_t>(size) * sizeof(std::shared_ptr<T>), *items);
    out.reserve(static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < size; ++i) {
      Where entry = where;
      entry.index = i;
      out.push_back(Shared(elements[static_cast<std::size_t>(i)], entry, element, shared, object));
    }
    return out;
  }

  // A member or element holding one `element` record, or null.
  template <class T, class MakeObject>
  std::shared_ptr<T> Shared(const Value& v, const Where& where, std::string_view element, NodeRecords<T>& records,
                            MakeObject&& object) {
    if (v.IsNull()) return nullptr;
    if (!IsNode(v, NodeKind::Class) || !IsClass(g_.node(v.node).type, element)) {
      Mismatch(v, where, "a " + nrbf::Quoted(element) + " object");
    }
    bool made = false;
    std::shared_ptr<T> record = records.For(v.node, g_.nodes.size(), made);
    if (made) {
      Spend(sizeof(T), v);
      object(v.node, *record);
    }
    return record;
  }

  [[nodiscard]] const Graph& graph() const { return g_; }

 private:
  [[noreturn]] static void Fail(const std::string& what, std::uint32_t offset) { throw FormatError(what, offset); }

  // Whether class `cls` is `element`, or a list of it. The objects of a list share their
  // class, so the last class found to match is remembered.
  [[nodiscard]] bool IsClass(std::uint32_t cls, std::string_view element) {
    if (cls == matchedClass_ && element == matchedElement_) return true;
    if (g_.classes[cls].name != element) return false;
    matchedClass_ = cls;
    matchedElement_ = element;
    return true;
  }
  [[nodiscard]] bool IsListOf(std::uint32_t cls, std::string_view element) {
    if (cls == matchedList_ && element == matchedListElement_) return true;
    if (nrbf::ListElementClass(g_.classes[cls].name) != element) return false;
    matchedList_ = cls;
    matchedListElement_ = element;
    return true;
  }

  [[nodiscard]] bool IsNode(const Value& v, NodeKind kind) const {
    // The kind is tested first because a value that is not an object has no node to look up.
    return v.kind == Value::Kind::Object && g_.node(v.node).kind == kind;
  }

  [[nodiscard]] std::string Describe(const Value& v) const {
    if (v.IsNull()) return "null";
    if (v.kind == Value::Kind::Primitive) return "a " + std::string(ToString(v.type));
    const auto& node = g_.node(v.node);
    if (node.kind == NodeKind::String) return "a string";
    if (node.kind == NodeKind::Array) return "an array";
    return "a " + nrbf::Quoted(g_.ClassOf(v.node).name) + " object";
  }

  [[noreturn]] void Mismatch(const Value& v, const Where& where, const std::string& expected) const {
    Fail(where.Text() + " should be " + expected + " but is " + Describe(v), v.offset);
  }

  // Strings and vectors are charged before they are copied or reserved, so an excessive file fails
  // before that memory is taken. The offset reported is that of the value that went over.
  void Spend(std::size_t bytes, const Value& at) {
    if (!budget_.Take(bytes)) {
      Fail("the file refers to its strings and arrays so often that they would expand past " +
               std::to_string(ExpansionBudget::kExpansion) + " times its size",
           at.offset);
    }
  }

  const Graph& g_;
  ExpansionBudget budget_;
  std::uint32_t matchedClass_ = 0xFFFFFFFFu;
  std::string_view matchedElement_;
  std::uint32_t matchedList_ = 0xFFFFFFFFu;
  std::string_view matchedListElement_;
};

}  // namespace

std::span<const std::string_view> SaveFileClasses() {
  return kClasses;
}

nrbf::ReadOptions SaveFileOptions() {
  // Both ways of reading a graph take their options from here, so tools and the decoder accept the
  // same classes.
  nrbf::ReadOptions options;
  options.classes = SaveFileClasses();
  return options;
}

Graph ReadSaveGraph(std::span<const std::uint8_t> bytes) {
  return nrbf::ReadGraph(bytes, SaveFileOptions());
}

namespace {

// The graph of the file being decoded: one per thread, its buffers kept from file to
// file (the game decodes its saves at every scene start), unless a file made them big.
class ScratchGraph {
 public:
  // Overwrites this thread's graph, so two of these must not be alive on one thread at once: the
  // second would replace the graph the first is being decoded from.
  explicit ScratchGraph(std::span<const std::uint8_t> bytes) { nrbf::ReadGraph(bytes, SaveFileOptions(), graph()); }
  ~ScratchGraph() {
    // The limits are 65,536 values or 1,048,576 characters of text. Capacity is tested rather than
    // size, since it is what stays allocated between files.
    if (graph().values.capacity() > (1u << 16) || graph().text.capacity() > (1u << 20)) graph() = Graph{};
    if (slots().capacity() > (1u << 16)) slots() = {};
  }
  ScratchGraph(const ScratchGraph&) = delete;
  ScratchGraph& operator=(const ScratchGraph&) = delete;

  static Graph& graph() {
    thread_local Graph g;
    return g;
  }

  static std::vector<std::uint32_t>& slots() {
    thread_local std::vector<std::uint32_t> s;
    return s;
  }
};

}  // namespace

template <>
GameData DecodeThroughGraph<GameData>(std::span<const std::uint8_t> bytes) {
  // Declared first so that it is destroyed last, after everything below that refers to its graph.
  // This also holds when decoding throws.
  ScratchGraph scratch(bytes);
  const Graph& g = ScratchGraph::graph();
  Decoder d(g, bytes.size());
  GameData record;
  MemberMap map;
  d.Scalars<schema::kGameData>(d.Root("GameData"), record, map);
  return record;
}

template <>
GameAchievements DecodeThroughGraph<GameAchievements>(std::span<const std::uint8_t> bytes) {
  ScratchGraph scratch(bytes);
  const Graph& g = ScratchGraph::graph();
  Decoder d(g, bytes.size());
  NodeIndex root = d.Root("GameAchievements");
  GameAchievements record;
  MemberMap map;
  // One set of records serves all the lists, so an achievement named in two of them becomes one
  // object with two owners. A set per list would split it into copies.
  NodeRecords<Achievement> shared(ScratchGraph::slots());
  // Sharing the map across entries is sound because Scalars is called here for achievements alone.
  auto object = [&](NodeIndex n, Achievement& a) { d.Scalars<schema::kAchievement>(n, a, map); };
  for (const auto& [name, field] : schema::kGameAchievements) {
    record.*field = d.List(g.Member(root, name), {"GameAchievements", name}, "Achievement", shared, object);
  }
  return record;
}

template <>
GameSettings DecodeThroughGraph<GameSettings>(std::span<const std::uint8_t> bytes) {
  ScratchGraph scratch(bytes);
  const Graph& g = ScratchGraph::graph();
  Decoder d(g, bytes.size());
  NodeIndex root = d.Root("GameSettings");
  NodeRecords<ColorPattern> shared(ScratchGraph::slots());
  auto object = [&](NodeIndex n, ColorPattern& p) {
    // A member missing from the file leaves its vector as the new record made it; a null one
    // clears it.
    for (const auto& [name, field] : schema::kColorPattern) {
      if (const Value* v = g.Member(n, name)) d.Read(*v, {"ColorPattern", name}, p.*field);
    }
  };
  GameSettings record;
  record.usedPatterns = d.List(g.Member(root, schema::kUsedPatterns), {"GameSettings", schema::kUsedPatterns},
                               "ColorPattern", shared, object);
  // Uses the same records as the list above, so a current pattern that is also in the list is the
  // same object in both places, not an equal copy.
  if (const Value* current = g.Member(root, schema::kCurrentPattern)) {
    record.currentPattern =
        d.Shared(*current, {"GameSettings", schema::kCurrentPattern}, "ColorPattern", shared, object);
  }
  return record;
}

template <>
GameData Decode<GameData>(std::span<const std::uint8_t> bytes) {
  return DecodeThroughGraph<GameData>(bytes);
}

template <>
GameAchievements Decode<GameAchievements>(std::span<const std::uint8_t> bytes) {
  // An empty result is not yet an error. The general reader starts again from the first byte, so
  // nothing the direct reader had built is carried over.
  if (std::optional<GameAchievements> record = ReadAchievementsDirect(bytes)) return *std::move(record);
  return DecodeThroughGraph<GameAchievements>(bytes);
}

template <>
GameSettings Decode<GameSettings>(std::span<const std::uint8_t> bytes) {
  return DecodeThroughGraph<GameSettings>(bytes);
}

}  // namespace torre
