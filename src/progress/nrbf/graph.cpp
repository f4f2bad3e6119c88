/*
 * Builds an object graph in memory and looks members up in it. Nodes hold no data themselves: a
 * class instance or an array owns a run of slots in the shared `values`, a string a run of bytes
 * in the shared `text`, each given as a start and a count. The Add methods append to these pools
 * and return the index of the new entry, so a class has to be added before its objects. Indexes
 * stay good until Clear, while a pointer from Member points into `values`, which later additions
 * may move.
 */
#include "progress/nrbf/graph.h"

#include <utility>

namespace torre::nrbf {

// Each factory sets only the fields its kind uses; the others keep the defaults of MemberType.
MemberType MemberType::Primitive(PrimitiveType type) {
  MemberType t;
  t.binaryType = BinaryType::Primitive;
  t.primitive = type;
  return t;
}

MemberType MemberType::PrimitiveArray(PrimitiveType type) {
  MemberType t;
  t.binaryType = BinaryType::PrimitiveArray;
  t.primitive = type;
  return t;
}

MemberType MemberType::String() {
  MemberType t;
  t.binaryType = BinaryType::String;
  return t;
}

MemberType MemberType::SystemClass(std::string name) {
  MemberType t;
  t.binaryType = BinaryType::SystemClass;
  t.className = std::move(name);
  return t;
}

MemberType MemberType::Class(std::string name, std::int32_t library) {
  MemberType t;
  t.binaryType = BinaryType::Class;
  t.className = std::move(name);
  t.library = library;
  return t;
}

// Linear search, the first match winning. The result also indexes memberTypes and the object's run
// of values; -1 means no such member.
int ClassInfo::MemberIndex(std::string_view member) const {
  for (std::size_t i = 0; i < memberNames.size(); ++i) {
    if (memberNames[i] == member) return static_cast<int>(i);
  }
  return -1;
}

Value Value::Object(NodeIndex node) {
  Value v;
  v.kind = Kind::Object;
  v.node = node;
  return v;
}

Value Value::Int32(std::int32_t v) {
  Value value;
  value.kind = Kind::Primitive;
  value.type = PrimitiveType::Int32;
  // The unsigned cast keeps the plain 32-bit pattern with no sign extension: -1 is stored as
  // 4294967295.
  value.bits = static_cast<std::uint32_t>(v);
  return value;
}

Value Value::Single(float v) {
  std::uint32_t raw;
  // Copies the bit pattern instead of converting the number: 1.0f becomes 0x3F800000.
  std::memcpy(&raw, &v, sizeof raw);
  Value value;
  value.kind = Kind::Primitive;
  value.type = PrimitiveType::Single;
  value.bits = raw;
  return value;
}

Value Value::Boolean(bool v) {
  Value value;
  value.kind = Kind::Primitive;
  value.type = PrimitiveType::Boolean;
  value.bits = v ? 1 : 0;
  return value;
}

void Graph::Clear() {
  libraries.clear();
  classes.clear();
  elementTypes.clear();
  nodes.clear();
  values.clear();
  text.clear();
  root = kNoNode;
}

std::int32_t Graph::AddLibrary(std::string name) {
  libraries.push_back(std::move(name));
  return static_cast<std::int32_t>(libraries.size() - 1);
}

std::uint32_t Graph::AddClass(ClassInfo info) {
  classes.push_back(std::move(info));
  return static_cast<std::uint32_t>(classes.size() - 1);
}

NodeIndex Graph::AddObject(std::uint32_t classIndex) {
  // Taken before the resize, so it is the first new slot: with 10 values present, a class of 3
  // members gets slots 10 to 12.
  auto first = static_cast<std::uint32_t>(values.size());
  auto count = static_cast<std::uint32_t>(classes[classIndex].memberNames.size());
  values.resize(values.size() + count);
  for (std::uint32_t i = 0; i < count; ++i) {
    // memberTypes must be at least as long as memberNames, whose size sets the count.
    const MemberType& t = classes[classIndex].memberTypes[i];
    if (t.binaryType != BinaryType::Primitive) continue;
    values[first + i].kind = Value::Kind::Primitive;
    values[first + i].type = t.primitive;
  }
  return AddNode(NodeKind::Class, classIndex, first, count);
}

NodeIndex Graph::AddString(std::string_view content) {
  auto first = static_cast<std::uint32_t>(text.size());
  text.append(content);
  return AddNode(NodeKind::String, 0, first, static_cast<std::uint32_t>(content.size()));
}

NodeIndex Graph::AddArray(MemberType elementType, std::uint32_t length) {
  Value zero;
  if (elementType.binaryType == BinaryType::Primitive) {
    zero.kind = Value::Kind::Primitive;
    zero.type = elementType.primitive;
  }
  elementTypes.push_back(std::move(elementType));
  auto first = static_cast<std::uint32_t>(values.size());
  values.resize(values.size() + length, zero);
  return AddNode(NodeKind::Array, static_cast<std::uint32_t>(elementTypes.size() - 1), first, length);
}

// `n` must be a valid index, as it is not checked; a node that is no class instance, or an unknown
// member, gives nullptr.
const Value* Graph::Member(NodeIndex n, std::string_view member) const {
  if (nodes[n].kind != NodeKind::Class) return nullptr;
  int index = ClassOf(n).MemberIndex(member);
  return index < 0 ? nullptr : &values[nodes[n].first + static_cast<std::uint32_t>(index)];
}

Value* Graph::Member(NodeIndex n, std::string_view member) {
  return const_cast<Value*>(std::as_const(*this).Member(n, member));
}

// "System.Collections.Generic.List`1[[Game.Item, Game]]" gives "Game.Item"; anything else gives an
// empty view. The result points into `className` and must not outlive its text.
std::string_view ListElementClass(std::string_view className) {
  constexpr std::string_view prefix = "System.Collections.Generic.List`1[[";
  if (!className.starts_with(prefix)) return {};
  std::string_view rest = className.substr(prefix.size());
  std::size_t end = rest.find_first_of(",]");
  if (end == std::string_view::npos) return {};
  std::string_view element = rest.substr(0, end);
  while (!element.empty() && element.back() == ' ') element.remove_suffix(1);
  while (!element.empty() && element.front() == ' ') element.remove_prefix(1);
  // The element's qualification must close the type argument list.
  if (rest.find("]]", end) == std::string_view::npos) return {};
  return element;
}

}  // namespace torre::nrbf
