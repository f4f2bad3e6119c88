/*
 * Turns a Graph into an NRBF byte stream by working through a queue of nodes instead of recursing.
 * WriteGraph runs one Writer over the thread's Scratch tables, and Run numbers the root, writes
 * the header and drains the queue. While an object's members or elements are written, Reference
 * gives each newly met target its id and queues it unless it is a string, so the queue grows as it
 * is drained. Objects and libraries draw ids from one counter, so the order of those draws decides
 * the bytes. In the id tables 0 means not numbered yet.
 */
#include "progress/nrbf/writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "progress/nrbf/sink.h"

namespace torre::nrbf {
namespace {

// The writer's tables, kept between writes on a thread so a game that saves often does
// not allocate them anew each time.
struct Scratch {
  std::vector<std::int32_t> ids;
  std::vector<std::int32_t> libraryIds;
  std::vector<std::int32_t> classIds;
  std::vector<std::vector<std::uint8_t>> layouts;
  std::vector<NodeIndex> queue;
  std::vector<std::uint8_t> out;  // the stream being written

  // Ready for `graph`; the output buffer.
  std::vector<std::uint8_t>& Reset(const Graph& graph) {
    // Checked as the next write starts, so one huge graph does not pin its tables on the thread
    // for good.
    if (ids.capacity() > (1u << 16) || out.size() > (1u << 20)) *this = Scratch{};
    ids.assign(graph.nodes.size(), 0);
    libraryIds.assign(graph.libraries.size(), 0);
    classIds.assign(graph.classes.size(), 0);
    layouts.resize(graph.classes.size());
    // Layout takes a non-empty entry as already worked out, so entries from the previous graph
    // must be emptied; clearing them keeps their memory.
    for (auto& layout : layouts) layout.clear();
    queue.clear();
    // A node is queued only when it gets its id, so it enters once at most and this reservation
    // suffices.
    queue.reserve(graph.nodes.size());
    return out;
  }
};

// Room for the whole stream, mostly: text, about six bytes a value, twelve a node, and
// the class and library names.
std::size_t EstimateSize(const Graph& graph) {
  // For example, 50 bytes of text, 100 values and 10 nodes give 64 + 50 + 600 + 120 = 834 before
  // the names are added.
  std::size_t estimate = 64 + graph.text.size() + graph.values.size() * 6 + graph.nodes.size() * 12;
  for (const auto& c : graph.classes) estimate += c.name.size() + c.memberNames.size() * 24;
  for (const auto& l : graph.libraries) estimate += l.size() + 8;
  return estimate;
}

class Writer : Sink {
 public:
  // The base is initialised first, so Reset has prepared the tables before the references bind to
  // them. Reset assigns in place, which keeps those references good.
  Writer(const Graph& graph, Scratch& scratch)
      : Sink(scratch.Reset(graph), EstimateSize(graph)),
        g_(graph),
        ids_(scratch.ids),
        libraryIds_(scratch.libraryIds),
        classIds_(scratch.classIds),
        layouts_(scratch.layouts),
        queue_(scratch.queue) {}

  std::vector<std::uint8_t> Run() {
    // The kNoNode test comes first because that value must not be used as an index.
    if (g_.root == kNoNode || g_.nodes[g_.root].kind != NodeKind::Class) {
      throw std::logic_error("nrbf: the graph's root must be a class object");
    }
    ids_[g_.root] = nextId_++;
    Header(ids_[g_.root]);
    queue_.push_back(g_.root);
    // Goes by index and passes the node by value, because WriteObject can append to the queue.
    for (std::size_t head = 0; head < queue_.size(); ++head) WriteObject(queue_[head]);
    Byte(RecordType::MessageEnd);
    return Take();
  }

 private:
  // Encodes one code point in one to four bytes, six bits in each continuation byte. U+00E9
  // becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
  void Utf8(std::uint32_t cp) {
    if (cp < 0x80) {
      Byte(static_cast<std::uint8_t>(cp));
    } else if (cp < 0x800) {
      Byte(static_cast<std::uint8_t>(0xC0 | (cp >> 6)));
      Byte(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      Byte(static_cast<std::uint8_t>(0xE0 | (cp >> 12)));
      Byte(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
      Byte(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else {
      Byte(static_cast<std::uint8_t>(0xF0 | (cp >> 18)));
      Byte(static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
      Byte(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
      Byte(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    }
  }

  // Writes the bare value without its type, which the caller must already have put in the stream.
  // A Decimal goes out as the text held by its node.
  void Primitive(const Value& v) {
    switch (v.type) {
      case PrimitiveType::Char: Utf8(static_cast<std::uint32_t>(v.bits)); break;
      case PrimitiveType::Decimal: String(g_.Text(v.node)); break;
      default: LittleEndian(v.bits, FixedSize(v.type)); break;
    }
  }

  // A BinaryLibrary record just before the first record that names the library.
  void EnsureLibrary(std::int32_t library) {
    // The system library has no slot in the table, so it is ruled out before the lookup.
    if (library == kSystemLibrary || libraryIds_[library] != 0) return;
    libraryIds_[library] = nextId_++;
    Byte(RecordType::BinaryLibrary);
    Int32(libraryIds_[library]);
    String(g_.libraries[library]);
  }

  void TypeCode(const MemberType& t) { Byte(t.binaryType); }

  void TypeInfo(const MemberType& t) {
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: Byte(t.primitive); break;
      case BinaryType::SystemClass: String(t.className); break;
      case BinaryType::Class:
        String(t.className);
        // The id is valid only if EnsureLibrary ran for this library before the enclosing record
        // was begun.
        Int32(libraryIds_[t.library]);
        break;
      default: break;
    }
  }

  void WriteObject(NodeIndex n) {
    const Node& node = g_.nodes[n];
    if (node.kind == NodeKind::Class) {
      WriteClass(n);
    } else if (node.kind == NodeKind::Array) {
      WriteArray(n);
    } else {
      Byte(RecordType::BinaryObjectString);
      Int32(ids_[n]);
      String(g_.Text(n));
    }
  }

  void WriteClass(NodeIndex n) {
    const Node& node = g_.nodes[n];
    const ClassInfo& cls = g_.classes[node.type];
    // A class is known by the id of the first object written with it. If that object had id 3,
    // later ones give their own id, then 3, and skip the names and types.
    if (classIds_[node.type] != 0) {
      Byte(RecordType::ClassWithId);
      Int32(ids_[n]);
      Int32(classIds_[node.type]);
    } else {
      classIds_[node.type] = ids_[n];
      // Library records stand on their own, so all that this class needs must be out before its
      // first byte; one written later would land inside the class record.
      EnsureLibrary(cls.library);
      for (const auto& t : cls.memberTypes) {
        if (t.binaryType == BinaryType::Class) EnsureLibrary(t.library);
      }
      bool system = cls.library == kSystemLibrary;
      Byte(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
      Int32(ids_[n]);
      String(cls.name);
      Int32(static_cast<std::int32_t>(cls.memberNames.size()));
      for (const auto& name : cls.memberNames) String(name);
      // The format wants every type code before the first type info, hence two passes.
      for (const auto& t : cls.memberTypes) TypeCode(t);
      for (const auto& t : cls.memberTypes) TypeInfo(t);
      if (!system) Int32(libraryIds_[cls.library]);
    }
    auto members = g_.Values(n);
    const std::vector<std::uint8_t>& layout = Layout(node.type);
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (layout[i] == 0) {
        Reference(members[i], false);
        continue;
      }
      // An inline value carries no type byte, so a wrong type could change its width and shift
      // everything after it.
      if (!members[i].Is(static_cast<PrimitiveType>(layout[i]))) [[unlikely]] {
        throw std::logic_error("nrbf: member " + cls.name + "." + cls.memberNames[i] + " holds a value that is not " +
                               std::string(ToString(static_cast<PrimitiveType>(layout[i]))));
      }
      Primitive(members[i]);
    }
  }

  // Per member of a class, the primitive type written inline, or 0 for a reference.
  const std::vector<std::uint8_t>& Layout(std::uint32_t cls) {
    std::vector<std::uint8_t>& layout = layouts_[cls];
    if (layout.empty()) {
      for (const auto& t : g_.classes[cls].memberTypes) {
        layout.push_back(t.binaryType == BinaryType::Primitive ? static_cast<std::uint8_t>(t.primitive) : 0);
      }
    }
    return layout;
  }

  void WriteArray(NodeIndex n) {
    const Node& node = g_.nodes[n];
    const MemberType& element = g_.elementTypes[node.type];
    auto elements = g_.Values(n);
    switch (element.binaryType) {
      case BinaryType::Primitive:
        Byte(RecordType::ArraySinglePrimitive);
        Int32(ids_[n]);
        Int32(static_cast<std::int32_t>(node.count));
        Byte(element.primitive);
        for (const Value& v : elements) Primitive(v);
        return;
      case BinaryType::String:
      case BinaryType::Object:
        Byte(element.binaryType == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
        Int32(ids_[n]);
        Int32(static_cast<std::int32_t>(node.count));
        break;
      default:
        // Comes before the record type byte, for the same reason as in WriteClass.
        if (element.binaryType == BinaryType::Class) EnsureLibrary(element.library);
        Byte(RecordType::BinaryArray);
        Int32(ids_[n]);
        Byte(0);  // single-dimension
        Int32(1);
        Int32(static_cast<std::int32_t>(node.count));
        TypeCode(element);
        TypeInfo(element);
        break;
    }
    for (std::size_t i = 0; i < elements.size();) {
      if (!elements[i].IsNull()) {
        Reference(elements[i++], true);
        continue;
      }
      // Nulls next to each other are merged: for a, null, null, null, b the run starts at 1,
      // counts 3 and resumes at 4.
      std::size_t run = 1;
      while (i + run < elements.size() && elements[i + run].IsNull()) ++run;
      Nulls(run);
      i += run;
    }
  }

  // A value of a member or element that is not an inline primitive.
  void Reference(const Value& v, bool arrayElement) {
    if (v.kind == Value::Kind::Null) {
      Byte(RecordType::ObjectNull);
      return;
    }
    // The slot does not declare a primitive type here, so the value brings its own type code.
    if (v.kind == Value::Kind::Primitive) {
      Byte(RecordType::MemberPrimitiveTyped);
      Byte(v.type);
      Primitive(v);
      return;
    }
    // BinaryFormatter draws an id for every array element, known or not.
    std::int32_t drawn = arrayElement ? nextId_++ : 0;
    // If the next id is 7 and an element points to object 3, 7 is drawn and dropped, the reference
    // says 3, and the next new object gets 8. A member draws only for a new target.
    bool first = ids_[v.node] == 0;
    if (first) ids_[v.node] = arrayElement ? drawn : nextId_++;
    if (first && g_.nodes[v.node].kind == NodeKind::String) {
      Byte(RecordType::BinaryObjectString);
      Int32(ids_[v.node]);
      String(g_.Text(v.node));
      return;
    }
    // The id is set before the body is written, so later references, even from a cycle, reuse it
    // and do not queue the node again.
    if (first) queue_.push_back(v.node);
    Byte(RecordType::MemberReference);
    Int32(ids_[v.node]);
  }

  const Graph& g_;
  std::vector<std::int32_t>& ids_;
  std::vector<std::int32_t>& libraryIds_;
  std::vector<std::int32_t>& classIds_;
  std::vector<std::vector<std::uint8_t>>& layouts_;
  std::vector<NodeIndex>& queue_;
  // Starts at 1 to keep 0 free as the tables' mark for no id.
  std::int32_t nextId_ = 1;
};

}  // namespace

std::vector<std::uint8_t> WriteGraph(const Graph& graph) {
  // One per thread, so concurrent writes need no lock. Reset runs at the start of a write, so id
  // tables left half filled by a throw do not reach the next one.
  thread_local Scratch scratch;
  return Writer(graph, scratch).Run();
}

}  // namespace torre::nrbf
