// Records to graphs to bytes.
#include "progress/save_encode.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "progress/nrbf/writer.h"
#include "progress/object_identity.h"
#include "progress/save_achievements_writer.h"
#include "progress/save_schema.h"

namespace torre {
namespace {

using nrbf::ClassInfo;
using nrbf::Graph;
using nrbf::MemberType;
using nrbf::NodeIndex;
using nrbf::PrimitiveType;
using nrbf::Value;

// Visitor for the schema's field variants: it derives a member's file type from the C++ type of
// the field pointed to. Code 0 stands for text; other codes are the primitive type itself.
struct TypeOf {
  template <class R, class Field>
  MemberType operator()(Field R::*) const {
    constexpr std::uint8_t code = schema::PrimitiveCodeOf<Field>();
    return code == 0 ? MemberType::String() : MemberType::Primitive(static_cast<PrimitiveType>(code));
  }
};

// Values are written field by field in place: a Value built aside and copied in costs a
// store-forwarding stall each.
void Set(Value& v, Value::Kind kind, PrimitiveType type, std::uint64_t bits, NodeIndex node) {
  // All four fields are overwritten, so a slot keeps nothing of what it held. For nulls and
  // objects, callers pass Int32 and 0 as type and bits.
  v.kind = kind;
  v.type = type;
  v.bits = bits;
  v.node = node;
}

// The classes of one element type of a list: the element class, the list class, and
// the zero-length element array that every empty list shares (as a fresh generic list
// shares its static empty array).
struct ListClasses {
  std::string element;
  // Index of the list class in the graph, used as the type of each list node.
  std::uint32_t list = 0;
  NodeIndex emptyItems = nrbf::kNoNode;
};

// Appends one record to a graph. Nodes, values and classes refer to each other by index, because
// appending can move the vectors; a reference into them must not be held across a call that may
// add to the same vector. A builder serves one build, and the Build functions must ask for their
// classes in a fixed order.
struct Builder {
  // `keepClasses`: the graph holds the classes and library of the same kind of record
  // from the last build, which are constants; they are kept rather than made again.
  Builder(Graph& g, Identity& identity, std::size_t objects, std::size_t values, std::size_t text, bool keepClasses)
      : graph(g), identity(identity), keepClasses(keepClasses) {
    // Classes and libraries are left in place, and only what depends on the record's contents is
    // emptied.
    if (keepClasses) {
      graph.elementTypes.clear();
      graph.nodes.clear();
      graph.values.clear();
      graph.text.clear();
    } else {
      graph.Clear();
      library = graph.AddLibrary(std::string(kSaveLibraryName));
    }
    // These are estimates. A record that needs more only makes the vectors grow, which moves their
    // elements but leaves indexes valid.
    graph.nodes.reserve(objects * 8 + 16);
    graph.values.reserve(values + 64);
    graph.text.reserve(text);
    // Nodes remembered from an earlier build would be indexes into contents that have just been
    // cleared.
    identity.Reset(objects);
  }

  // The next class of the record; `members()` lists its members when it must be made.
  template <class Members>
  std::uint32_t Class(std::string_view name, std::int32_t classLibrary, Members&& members) {
    // A kept class is found purely by its turn: neither the name nor `members` is looked at. For
    // GameSettings the turns are root 0, ColorPattern 1, list 2, so a call that is added, skipped
    // or moved in only some builds would give objects the wrong class.
    if (keepClasses) return nextClass++;
    ClassInfo info;
    info.name = name;
    info.library = classLibrary;
    for (auto& [member, type] : members()) {
      info.memberNames.emplace_back(member);
      info.memberTypes.push_back(std::move(type));
    }
    ++nextClass;
    return graph.AddClass(std::move(info));
  }

  // Member types come from the same schema array that ScalarObject walks for the values, which
  // keeps the two in step.
  template <class R, std::size_t N>
  std::uint32_t ScalarClass(std::string_view name, const std::array<schema::Scalar<R>, N>& fields) {
    return Class(name, library, [&] {
      std::vector<std::pair<std::string_view, MemberType>> members;
      for (const auto& f : fields) members.emplace_back(f.name, std::visit(TypeOf{}, f.field));
      return members;
    });
  }

  // A node with `count` values for the caller to fill, every one of them.
  NodeIndex Node(nrbf::NodeKind kind, std::uint32_t type, std::uint32_t count) {
    // A node's values form one unbroken run starting here. All slots are appended at once, so the
    // values of child nodes made later land behind the run and not inside it.
    auto first = static_cast<std::uint32_t>(graph.values.size());
    // One by one: objects have a few members, and resize's out-of-line call cost more.
    for (std::uint32_t i = 0; i < count; ++i) graph.values.emplace_back();
    return graph.AddNode(kind, type, first, count);
  }

  template <auto& Fields, class R>
  NodeIndex ScalarObject(std::uint32_t cls, const R& record) {
    NodeIndex n = Node(nrbf::NodeKind::Class, cls, Fields.size());
    // Copied out as a number, since a text field adds a node in Put and may move graph.nodes.
    std::uint32_t first = graph.nodes[n].first;
    schema::ForEachField<Fields>([&](std::size_t i, auto member) { Put(graph.values[first + i], record.*member); });
    return n;
  }

  // Going through uint32_t keeps the upper half of the bits zero: -1 is stored as
  // 0x00000000FFFFFFFF, not as 64 set bits.
  void Put(Value& v, std::int32_t i) {
    Set(v, Value::Kind::Primitive, PrimitiveType::Int32, static_cast<std::uint32_t>(i), nrbf::kNoNode);
  }
  // The exact bit pattern is stored, 1.0f as 0x3F800000, so negative zero and NaN bits are not
  // altered.
  void Put(Value& v, float f) {
    Set(v, Value::Kind::Primitive, PrimitiveType::Single, std::bit_cast<std::uint32_t>(f), nrbf::kNoNode);
  }
  void Put(Value& v, bool b) { Set(v, Value::Kind::Primitive, PrimitiveType::Boolean, b ? 1 : 0, nrbf::kNoNode); }
  // Only missing text turns into a null; empty text still goes to AddString and becomes an object.
  void Put(Value& v, const std::optional<SmallString>& s) {
    // AddString adds a node, not a value: `v` stays where it is.
    if (s) {
      Set(v, Value::Kind::Object, PrimitiveType::Int32, 0, graph.AddString(*s));
    } else {
      Set(v, Value::Kind::Null, PrimitiveType::Int32, 0, nrbf::kNoNode);
    }
  }

  // An array node's type is an index into elementTypes, so its element type is pushed first. An
  // empty vector gives an array of length zero, not a null.
  NodeIndex FloatArray(const std::vector<float>& floats) {
    graph.elementTypes.push_back(MemberType::Primitive(PrimitiveType::Single));
    NodeIndex n = Node(nrbf::NodeKind::Array, static_cast<std::uint32_t>(graph.elementTypes.size() - 1),
                       static_cast<std::uint32_t>(floats.size()));
    std::uint32_t first = graph.nodes[n].first;
    for (std::size_t i = 0; i < floats.size(); ++i) Put(graph.values[first + i], floats[i]);
    return n;
  }

  ListClasses MakeListClasses(std::string_view element) {
    ListClasses classes;
    classes.element = element;
    // The name is not built when classes are kept, because Class ignores it then.
    std::string name = keepClasses ? std::string() : ListTypeName(element);
    // List fills a list node's values by position, so this order of items, size and version has to
    // match it.
    classes.list = Class(name, nrbf::kSystemLibrary, [&] {
      return std::vector<std::pair<std::string_view, MemberType>>{
          {schema::kItems, MemberType::Class(std::string(element).append("[]"), library)},
          {schema::kSize, MemberType::Primitive(PrimitiveType::Int32)},
          {schema::kVersion, MemberType::Primitive(PrimitiveType::Int32)}};
    });
    return classes;
  }

  // A list into `v`; `object` turns one element into its node.
  template <class T, class MakeObject>
  void List(std::uint32_t slot, const std::optional<std::vector<std::shared_ptr<T>>>& list, ListClasses& classes,
            MakeObject&& object) {
    // A missing list and an empty one stay distinct: the first is a null, the second a list object
    // with size 0.
    if (!list) {
      Set(graph.values[slot], Value::Kind::Null, PrimitiveType::Int32, 0, nrbf::kNoNode);
      return;
    }
    NodeIndex items = classes.emptyItems;
    // The first empty list also takes this branch, to make the zero-length array that later empty
    // lists reuse.
    if (!list->empty() || items == nrbf::kNoNode) {
      graph.elementTypes.push_back(MemberType::Class(classes.element, library));
      items = Node(nrbf::NodeKind::Array, static_cast<std::uint32_t>(graph.elementTypes.size() - 1),
                   static_cast<std::uint32_t>(ListCapacity(list->size())));
      std::uint32_t first = graph.nodes[items].first;
      // Node leaves filling to its caller, and the array is as long as the capacity. Five entries
      // give 8 slots, of which 5 to 7 are set to null here.
      for (std::size_t i = list->size(); i < graph.nodes[items].count; ++i) {
        Set(graph.values[first + i], Value::Kind::Null, PrimitiveType::Int32, 0, nrbf::kNoNode);
      }
      // Making an entry can append nodes and values, so the target is passed as a slot number and
      // not as a reference.
      for (std::size_t i = 0; i < list->size(); ++i) Shared(first + static_cast<std::uint32_t>(i), (*list)[i], object);
      if (list->empty()) classes.emptyItems = items;
    }
    // The list's own node is made after its array and entries. This works because the link to it
    // is set by index at the end, once its number is known.
    NodeIndex n = Node(nrbf::NodeKind::Class, classes.list, 3);
    std::uint32_t first = graph.nodes[n].first;
    auto count = static_cast<std::uint32_t>(list->size());
    Set(graph.values[first], Value::Kind::Object, PrimitiveType::Int32, 0, items);
    Set(graph.values[first + 1], Value::Kind::Primitive, PrimitiveType::Int32, count, nrbf::kNoNode);
    // One change per append.
    Set(graph.values[first + 2], Value::Kind::Primitive, PrimitiveType::Int32, count, nrbf::kNoNode);
    Set(graph.values[slot], Value::Kind::Object, PrimitiveType::Int32, 0, n);
  }

  // One node per object, however often the record refers to it, into values[slot].
  template <class T, class MakeObject>
  void Shared(std::uint32_t slot, const std::shared_ptr<T>& p, MakeObject&& object) {
    // A null entry inside a list keeps its place as a null value and never reaches the identity
    // table.
    if (!p) {
      Set(graph.values[slot], Value::Kind::Null, PrimitiveType::Int32, 0, nrbf::kNoNode);
      return;
    }
    // Making the object's node touches no other entry of the table, so `node` holds.
    NodeIndex& node = identity[p.get()];
    if (node == nrbf::kNoNode) node = object(*p);
    // The slot is looked up only now, because `object` may have moved graph.values.
    Set(graph.values[slot], Value::Kind::Object, PrimitiveType::Int32, 0, node);
  }

  Graph& graph;
  Identity& identity;
  bool keepClasses;
  // The turn of the next Class call, which is also the index of the class it returns.
  std::uint32_t nextClass = 0;
  std::int32_t library = 0;
};

// Adds to the totals rather than setting them. Null entries count as objects, and a shared object
// counts each time it is named, text included, so the result errs on the large side.
template <class T>
void Measure(const std::optional<std::vector<std::shared_ptr<T>>>& list, std::size_t& objects, std::size_t& text,
             auto&& size) {
  if (!list) return;
  objects += list->size();
  for (const auto& p : *list) {
    if (p) text += size(*p);
  }
}

std::size_t TextOf(const Achievement& a) {
  return (a.descripcionEsp ? a.descripcionEsp->size() : 0) + (a.descripcionIng ? a.descripcionIng->size() : 0);
}

// This record has no lists or shared objects, so a single class and a single object, plus a node
// for its text, make up the graph.
NodeIndex Build(Builder& b, const GameData& record) {
  std::uint32_t cls = b.ScalarClass("GameData", schema::kGameData);
  return b.ScalarObject<schema::kGameData>(cls, record);
}

// The root node is made first, with its slots still unfilled, and each list is then put into its
// slot in schema order. One `lists` serves them all, which is what lets empty lists share an
// array, and the identity table keeps an achievement named by several lists a single node.
NodeIndex Build(Builder& b, const GameAchievements& record) {
  std::uint32_t rootClass = b.Class("GameAchievements", b.library, [] {
    std::vector<std::pair<std::string_view, MemberType>> members;
    std::string listType = ListTypeName("Achievement");
    for (const auto& [name, field] : schema::kGameAchievements)
      members.emplace_back(name, MemberType::SystemClass(listType));
    return members;
  });
  NodeIndex root = b.Node(nrbf::NodeKind::Class, rootClass, schema::kGameAchievements.size());
  std::uint32_t achievementClass = b.ScalarClass("Achievement", schema::kAchievement);
  ListClasses lists = b.MakeListClasses("Achievement");
  auto object = [&](const Achievement& a) { return b.ScalarObject<schema::kAchievement>(achievementClass, a); };
  std::uint32_t first = b.graph.nodes[root].first;
  for (std::size_t i = 0; i < schema::kGameAchievements.size(); ++i) {
    b.List(first + static_cast<std::uint32_t>(i), record.*schema::kGameAchievements[i].second, lists, object);
  }
  return root;
}

// The root's two slots are the list of used patterns and then the current pattern, in the order
// the class declares them.
NodeIndex Build(Builder& b, const GameSettings& record) {
  std::uint32_t rootClass = b.Class("GameSettings", b.library, [&] {
    return std::vector<std::pair<std::string_view, MemberType>>{
        {schema::kUsedPatterns, MemberType::SystemClass(ListTypeName("ColorPattern"))},
        {schema::kCurrentPattern, MemberType::Class("ColorPattern", b.library)}};
  });
  NodeIndex root = b.Node(nrbf::NodeKind::Class, rootClass, 2);
  std::uint32_t patternClass = b.Class("ColorPattern", b.library, [] {
    std::vector<std::pair<std::string_view, MemberType>> members;
    for (const auto& [name, field] : schema::kColorPattern) {
      members.emplace_back(name, MemberType::PrimitiveArray(PrimitiveType::Single));
    }
    return members;
  });
  ListClasses lists = b.MakeListClasses("ColorPattern");
  // Each float vector becomes an array node of its own; vectors with equal contents are not
  // merged.
  auto object = [&](const ColorPattern& p) {
    NodeIndex n = b.Node(nrbf::NodeKind::Class, patternClass, schema::kColorPattern.size());
    for (std::size_t i = 0; i < schema::kColorPattern.size(); ++i) {
      NodeIndex array = b.FloatArray(p.*schema::kColorPattern[i].second);
      // The array is finished before the slot is looked up, since FloatArray appends to both
      // values and nodes.
      Set(b.graph.values[b.graph.nodes[n].first + i], Value::Kind::Object, PrimitiveType::Int32, 0, array);
    }
    return n;
  };
  std::uint32_t first = b.graph.nodes[root].first;
  b.List(first, record.usedPatterns, lists, object);
  // A current pattern that is also in the list already has its node, so this only refers to it
  // again; otherwise the node is made here.
  b.Shared(first + 1, record.currentPattern, object);
  return root;
}

// How big the graph of a record will be, to reserve it in one go.
struct Size {
  // Starting values that the list records add to; the 1 counts the root.
  std::size_t objects = 1;
  std::size_t values = 32;
  std::size_t text = 64;
};

Size SizeOf(const GameData& record) {
  return {1, schema::kGameData.size(), record.ultimoLogin ? record.ultimoLogin->size() : 0};
}

Size SizeOf(const GameAchievements& record) {
  Size s;
  for (const auto& [name, field] : schema::kGameAchievements) Measure(record.*field, s.objects, s.text, TextOf);
  // Each object gets its members plus two array slots. From two entries up, a list's capacity is
  // at most twice its count: 5 entries take 8 slots, against 10 allowed. A list of one takes 4,
  // which the added constant helps to cover.
  s.values += s.objects * (schema::kAchievement.size() + 2) + 9 * 4;
  return s;
}

Size SizeOf(const GameSettings& record) {
  Size s;
  Measure(record.usedPatterns, s.objects, s.text, [](const ColorPattern&) { return std::size_t{0}; });
  // Room for the current pattern, counted even if it is null or already in the list.
  s.objects += 1;
  s.values += s.objects * (schema::kColorPattern.size() + 6 * 3 + 2);
  return s;
}

// Uses a graph and identity table of its own, so the caller owns the result and later Encode calls
// do not touch it.
template <class Record>
Graph MakeGraph(const Record& record) {
  Graph graph;
  Identity identity;
  Size size = SizeOf(record);
  Builder b(graph, identity, size.objects, size.values, size.text, false);
  graph.root = Build(b, record);
  return graph;
}

// The graph and identity table of a kind of record being encoded: one per thread and
// kind, their buffers and classes kept from save to save unless a record made them big.
template <class Record>
std::vector<std::uint8_t> EncodeWithScratch(const Record& record) {
  thread_local Graph graph;
  thread_local Identity identity;
  thread_local bool hasClasses = false;
  Size size = SizeOf(record);
  Builder b(graph, identity, size.objects, size.values, size.text, hasClasses);
  // Lowered while the graph is being built: if Build throws, the next call starts from a cleared
  // graph instead of relying on classes that may be incomplete.
  hasClasses = false;
  graph.root = Build(b, record);
  hasClasses = true;
  std::vector<std::uint8_t> bytes = nrbf::WriteGraph(graph);
  // Replacing the graph throws away its classes as well, so the flag must drop with it, or the
  // next build would use class indexes that no longer exist.
  if (graph.values.capacity() > (1u << 16) || graph.text.capacity() > (1u << 20)) {
    graph = Graph{};
    hasClasses = false;
  }
  if (size.objects > (1u << 14)) identity = Identity{};
  return bytes;
}

}  // namespace

// The element class is qualified with its library inside the double brackets, so "Achievement"
// gives List`1[[Achievement, Assembly-CSharp, ...]].
std::string ListTypeName(std::string_view elementClass) {
  return "System.Collections.Generic.List`1[[" + std::string(elementClass) + ", " + std::string(kSaveLibraryName) +
         "]]";
}

// Rounds up to a power of two, but never below 4 unless the list is empty: 1 gives 4, 5 gives 8, 8
// stays 8 and 9 gives 16.
std::int32_t ListCapacity(std::size_t count) {
  if (count == 0) return 0;
  return static_cast<std::int32_t>(std::max<std::size_t>(4, std::bit_ceil(count)));
}

Graph ToGraph(const GameData& record) {
  return MakeGraph(record);
}
Graph ToGraph(const GameAchievements& record) {
  return MakeGraph(record);
}
Graph ToGraph(const GameSettings& record) {
  return MakeGraph(record);
}

std::vector<std::uint8_t> Encode(const GameData& record) {
  return EncodeWithScratch(record);
}
// The one record that does not go through Build. ToGraph still does, so a change to the layout of
// achievements has to be made in both places to keep them equal.
std::vector<std::uint8_t> Encode(const GameAchievements& record) {
  return WriteAchievementsDirect(record);
}
std::vector<std::uint8_t> Encode(const GameSettings& record) {
  return EncodeWithScratch(record);
}

}  // namespace torre
