#pragma once
// A decoded MS-NRBF object graph, and the graph the writer encodes: class objects with
// ordered named members, strings and arrays, all held in a few flat vectors. Objects
// refer to each other by node index, so two members naming one node are one object
// (the writer emits the second as a reference, the reader restores the sharing).
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "progress/nrbf/format.h"

namespace torre::nrbf {

using NodeIndex = std::uint32_t;
inline constexpr NodeIndex kNoNode = 0xFFFFFFFFu;
inline constexpr std::int32_t kSystemLibrary = -1;

// The declared type of a member or of an array's elements.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray
  std::string className;                           // SystemClass and Class
  std::int32_t library = kSystemLibrary;           // Class: index into Graph::libraries

  [[nodiscard]] static MemberType Primitive(PrimitiveType type);
  [[nodiscard]] static MemberType PrimitiveArray(PrimitiveType type);
  [[nodiscard]] static MemberType String();
  [[nodiscard]] static MemberType SystemClass(std::string name);
  [[nodiscard]] static MemberType Class(std::string name, std::int32_t library);
  friend bool operator==(const MemberType&, const MemberType&) = default;
};

struct ClassInfo {
  std::string name;
  std::int32_t library = kSystemLibrary;  // index into Graph::libraries, or system
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;

  // Position of the member called `member`, or -1.
  [[nodiscard]] int MemberIndex(std::string_view member) const;
};

// One member slot or array element.
struct Value {
  enum class Kind : std::uint8_t { Null, Primitive, Object };
  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::Int32;  // Primitive
  std::uint64_t bits = 0;                     // Primitive: the value's bits (Char: code point)
  NodeIndex node = kNoNode;                   // Object; Primitive Decimal: its text
  std::uint32_t offset = 0;                   // where the value began in the file read

  [[nodiscard]] static Value Null() { return {}; }
  [[nodiscard]] static Value Object(NodeIndex node);
  [[nodiscard]] static Value Int32(std::int32_t v);
  [[nodiscard]] static Value Single(float v);
  [[nodiscard]] static Value Boolean(bool v);

  [[nodiscard]] bool IsNull() const { return kind == Kind::Null; }
  [[nodiscard]] bool Is(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
  [[nodiscard]] std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
  [[nodiscard]] float AsSingle() const {
    auto raw = static_cast<std::uint32_t>(bits);
    float f;
    std::memcpy(&f, &raw, sizeof f);
    return f;
  }
  [[nodiscard]] bool AsBoolean() const { return bits != 0; }
};

enum class NodeKind : std::uint8_t { Class, String, Array };

struct Node {
  NodeKind kind = NodeKind::Class;
  std::uint32_t type = 0;    // Class: index into classes; Array: index into elementTypes
  std::uint32_t first = 0;   // Class and Array: first value; String: first byte of text
  std::uint32_t count = 0;   // members, elements or text bytes
  std::int32_t id = 0;       // object id in the file read (the writer assigns its own)
  std::uint32_t offset = 0;  // where the record began in the file read
};

class Graph {
 public:
  std::vector<std::string> libraries;
  std::vector<ClassInfo> classes;
  std::vector<MemberType> elementTypes;
  std::vector<Node> nodes;
  std::vector<Value> values;
  std::string text;
  NodeIndex root = kNoNode;

  // Empties the graph, keeping its buffers for the next one.
  void Clear();

  std::int32_t AddLibrary(std::string name);
  std::uint32_t AddClass(ClassInfo info);
  // A class object whose members start at zero (primitives) or null.
  NodeIndex AddObject(std::uint32_t classIndex);
  NodeIndex AddString(std::string_view content);
  // An array of `length` null (or zero) elements.
  NodeIndex AddArray(MemberType elementType, std::uint32_t length);
  // A node over values (or text) already in place. Inline: readers and writers add one
  // per object, and the call cost more than the store.
  NodeIndex AddNode(NodeKind kind, std::uint32_t type, std::uint32_t first, std::uint32_t count) {
    // Filled in place: a Node built aside and copied in costs a store-forwarding stall.
    Node& n = nodes.emplace_back();
    n.kind = kind;
    n.type = type;
    n.first = first;
    n.count = count;
    return static_cast<NodeIndex>(nodes.size() - 1);
  }

  [[nodiscard]] const Node& node(NodeIndex n) const { return nodes[n]; }
  [[nodiscard]] const ClassInfo& ClassOf(NodeIndex n) const { return classes[nodes[n].type]; }
  [[nodiscard]] const MemberType& ElementTypeOf(NodeIndex n) const { return elementTypes[nodes[n].type]; }
  [[nodiscard]] std::string_view Text(NodeIndex n) const {
    return std::string_view(text).substr(nodes[n].first, nodes[n].count);
  }
  // Members of a class object or elements of an array.
  [[nodiscard]] std::span<Value> Values(NodeIndex n) { return {values.data() + nodes[n].first, nodes[n].count}; }
  [[nodiscard]] std::span<const Value> Values(NodeIndex n) const {
    return {values.data() + nodes[n].first, nodes[n].count};
  }
  // The member called `member` of a class object, or nullptr when the class has none.
  [[nodiscard]] const Value* Member(NodeIndex n, std::string_view member) const;
  [[nodiscard]] Value* Member(NodeIndex n, std::string_view member);
};

// Element class of a generic list's assembly-qualified type name
// ("System.Collections.Generic.List`1[[Achievement, Game, Version=...]]" gives
// "Achievement"); empty when `className` names no generic list.
[[nodiscard]] std::string_view ListElementClass(std::string_view className);

}  // namespace torre::nrbf
