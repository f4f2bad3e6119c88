#include "progress/nrbf/reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "progress/nrbf/cursor.h"

namespace torre::nrbf {
namespace {

// Marks a MemberReference until the whole graph is read; its id waits in Value::bits.
constexpr NodeIndex kUnresolved = kNoNode - 1;

// The reader's own tables, kept between reads on a thread so a decoder that reads file
// after file does not allocate them anew each time.
// How one member of a class is read: a primitive inline (its type, and its size in the
// file, 0 for Char and Decimal, whose size varies), or a record (type 0).
struct MemberLayout {
  std::uint8_t type = 0;
  std::uint8_t size = 0;
};

struct Scratch {
  std::vector<std::pair<std::int32_t, NodeIndex>> ids;
  std::vector<NodeIndex> table;
  std::vector<std::uint32_t> references;           // values that hold a MemberReference
  std::vector<std::vector<MemberLayout>> layouts;  // per class, as Graph::classes
  std::string text;                                // the strings read, as Graph::text

  void Clear() {
    ids.clear();
    table.clear();
    references.clear();
    layouts.clear();
    // A hostile file may have grown them: hand such memory back.
    if (ids.capacity() > (1u << 16)) ids = {};
    if (references.capacity() > (1u << 16)) references = {};
    if (text.size() > (1u << 20)) text = {};
  }
};

class Reader : Cursor {
 public:
  Reader(std::span<const std::uint8_t> bytes, const ReadOptions& options, Graph& graph, Scratch& scratch)
      : Cursor(bytes),
        options_(options),
        graph_(graph),
        ids_(scratch.ids),
        table_(scratch.table),
        references_(scratch.references),
        layouts_(scratch.layouts),
        scratchText_(scratch.text) {}

  void Run() {
    if (bytes_.size() > options_.limits.maxInputBytes) {
      Fail("file of " + std::to_string(bytes_.size()) + " bytes exceeds the limit of " +
               std::to_string(options_.limits.maxInputBytes),
           0);
    }
    // Text never outgrows the input, and a file of these records holds about one value
    // per 14 bytes and one object per 32: reserving spares the regrowth.
    // Strings are gathered in the scratch text, which never needs to grow while a file is
    // read, and go to the graph in one copy.
    if (scratchText_.size() < bytes_.size()) scratchText_.resize(bytes_.size());
    graph_.values.reserve(bytes_.size() / 12);
    graph_.nodes.reserve(bytes_.size() / 24);
    references_.reserve(bytes_.size() / 64);
    table_.assign(std::min<std::size_t>(kTableIds, 64 + bytes_.size() / 24), kNoNode);
    std::int32_t rootId = ReadStreamHeader();
    for (;;) {
      std::size_t at = pos_;
      if (at == bytes_.size()) FailAtEnd("file ends before its MessageEnd record", at);
      std::uint8_t code = U8();
      if (code == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
        ReadLibrary();
        continue;
      }
      if (code == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
      ReadObjectRecord(code, at, 0);
    }
    if (pos_ != bytes_.size()) {
      Fail(std::to_string(bytes_.size() - pos_) + " bytes follow the MessageEnd record", pos_);
    }
    Resolve(rootId);
  }

  // Cuts the graph's text and metadata to what this read made.
  void Trim() {
    graph_.text.assign(scratchText_.data(), textUsed_);
    graph_.libraries.resize(librariesUsed_);
    graph_.classes.resize(classesUsed_);
  }

 private:
  void ReadLibrary() {
    std::size_t at = pos_;
    std::int32_t id = PositiveId("library id");
    std::string_view name = LengthPrefixedString("library name");
    if (!libraries_.emplace(id, static_cast<std::int32_t>(librariesUsed_)).second) {
      Fail("duplicate library id " + std::to_string(id), at);
    }
    Recycled(graph_.libraries, librariesUsed_).assign(name);
  }

  // The next entry of the graph's metadata: one a former read left, overwritten so that
  // its strings keep their buffers (a decoder reads the same classes file after file),
  // or a new one.
  template <class T>
  static T& Recycled(std::vector<T>& entries, std::size_t& used) {
    return used < entries.size() ? entries[used++] : (++used, entries.emplace_back());
  }

  // Translates a file's library id into an index: if the first library in the file has id 7, a
  // reference to 7 returns 0. The definition must come earlier in the stream than its use.
  std::int32_t LibraryRef() {
    std::size_t at = pos_;
    std::int32_t id = I32("a library id");
    auto it = libraries_.find(id);
    if (it == libraries_.end()) Fail("library id " + std::to_string(id) + " is not defined before its use", at);
    return it->second;
  }

  std::string_view ClassName() {
    std::size_t at = pos_;
    std::string_view name = LengthPrefixedString("a class name");
    // One list type names every list member of a root: it is checked once.
    if (name == lastAllowedClass_) return name;
    if (!IsAllowedClass(name, options_.classes)) Fail("class " + Quoted(name) + " is not a save-file class", at);
    lastAllowedClass_ = name;
    return name;
  }

  // The additional information that follows a binary type code.
  void ReadTypeInfo(MemberType& type) {
    switch (type.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: type.primitive = PrimitiveCode(); break;
      case BinaryType::SystemClass: type.className.assign(ClassName()); break;
      case BinaryType::Class:
        type.className.assign(ClassName());
        type.library = LibraryRef();
        break;
      default: break;
    }
  }

  // Values are written field by field where they live: building one aside and copying
  // it costs a store-forwarding stall per value, which dominated the read.
  static void Set(Value& v, Value::Kind kind, std::uint64_t bits, NodeIndex node, std::size_t offset) {
    v.kind = kind;
    v.bits = bits;
    v.node = node;
    v.offset = static_cast<std::uint32_t>(offset);
  }

  // A primitive into `v` (which may sit in graph_.values: nothing here adds values).
  void ReadPrimitive(PrimitiveType type, Value& v) {
    std::size_t size = FixedSize(type);
    if (size != 0) {
      ReadFixed(type, size, v);
      return;
    }
    std::size_t at = pos_;
    v.type = type;
    if (type == PrimitiveType::Decimal) {
      Set(v, Value::Kind::Primitive, 0, AddText(LengthPrefixedString("a Decimal")), at);
    } else {
      Set(v, Value::Kind::Primitive, ReadChar(), kNoNode, at);
    }
  }

  // A primitive of `size` bytes (1, 2, 4 or 8): away from the file's end, one load of
  // eight bytes cut to size.
  void ReadFixed(PrimitiveType type, std::size_t size, Value& v) {
    std::size_t at = pos_;
    std::uint64_t bits;
    if (Left() >= 8) [[likely]] {
      std::memcpy(&bits, bytes_.data() + pos_, 8);
      bits &= ~std::uint64_t{0} >> (64 - 8 * size);
      pos_ += size;
    } else {
      bits = LittleEndian(size, "a primitive value");
    }
    v.type = type;
    Set(v, Value::Kind::Primitive, bits, kNoNode, at);
  }

  // A string node over a copy of `content`, which lies in the file.
  NodeIndex AddText(std::string_view content) {
    auto first = static_cast<std::uint32_t>(textUsed_);
    std::memcpy(scratchText_.data() + textUsed_, content.data(), content.size());
    textUsed_ += content.size();
    return graph_.AddNode(NodeKind::String, 0, first, static_cast<std::uint32_t>(content.size()));
  }

  // Object ids to nodes. Writers number objects from 1 with few gaps, so small ids go
  // straight into a table indexed by id; the rare large one waits in a list that is
  // sorted once the file is read.
  static constexpr std::int32_t kTableIds = 1 << 16;

  // Needs a positive id, as it becomes an index. Duplicates among small ids fail at once; those
  // among large ids surface only in SortLargeIds.
  void Register(std::int32_t id, NodeIndex node) {
    if (id >= kTableIds) {
      ids_.emplace_back(id, node);
      return;
    }
    auto at = static_cast<std::size_t>(id);
    // Doubling keeps growth cheap when ids rise one by one: from an empty table, ids 1, 2 and 4
    // resize it to 2, 4 and 8 entries. New entries start as kNoNode, which the duplicate check
    // below relies on.
    if (at >= table_.size()) table_.resize(std::max(at + 1, 2 * table_.size()), kNoNode);
    if (table_[at] != kNoNode) Duplicate(id, table_[at], node);
    table_[at] = node;
  }

  // Reads the record of one object (the record code already consumed at `at`).
  NodeIndex ReadObjectRecord(std::uint8_t code, std::size_t at, int depth) {
    switch (static_cast<RecordType>(code)) {
      // Holds only an id and the id of an earlier class record; member names and types come from
      // that record, so values follow directly.
      case RecordType::ClassWithId: {
        std::int32_t id = PositiveId("object id");
        std::size_t metaAt = pos_;
        std::int32_t metadataId = I32("a metadata id");
        // Runs of objects of one class are the rule (the entries of a list).
        if (metadataId != lastMetadata_.first || metadataId == 0) {
          auto it = classById_.find(metadataId);
          if (it == classById_.end()) {
            Fail("ClassWithId refers to object " + std::to_string(metadataId) +
                     ", which is not a class record defined before it",
                 metaAt);
          }
          lastMetadata_ = *it;
        }
        return ReadClassValues(lastMetadata_.second, id, at, depth);
      }
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        return ReadClassRecord(static_cast<RecordType>(code) == RecordType::ClassWithMembersAndTypes, at, depth);
      case RecordType::BinaryObjectString: return ReadString(at);
      case RecordType::BinaryArray: return ReadBinaryArray(at, depth);
      // The length comes before the element type here, so the position of the length is saved for
      // errors that can be raised only once the type is known.
      case RecordType::ArraySinglePrimitive: {
        std::int32_t id = PositiveId("object id");
        std::size_t lengthAt = pos_;
        std::int32_t length = Count("array length");
        PrimitiveType type = PrimitiveCode();
        return ReadArrayValues(MemberType::Primitive(type), id, length, lengthAt, at, depth);
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        std::int32_t id = PositiveId("object id");
        std::size_t lengthAt = pos_;
        std::int32_t length = Count("array length");
        MemberType element;
        // These two records carry no element type in the stream; it follows from the record code.
        element.binaryType =
            static_cast<RecordType>(code) == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        return ReadArrayValues(std::move(element), id, length, lengthAt, at, depth);
      }
      // Without member types there is no way to tell inline primitives from nested records, so the
      // values could not be parsed.
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
        Fail(
            std::string(ToString(static_cast<RecordType>(code))) + " records (members without types) are not supported",
            at);
      case RecordType::MethodCall:
      case RecordType::MethodReturn:
        Fail("remoting record " + std::string(ToString(static_cast<RecordType>(code))) + " is refused", at);
      case RecordType::SerializedStreamHeader:
      case RecordType::MemberPrimitiveTyped:
      case RecordType::MemberReference:
      case RecordType::ObjectNull:
      case RecordType::MessageEnd:
      case RecordType::BinaryLibrary:
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple:
        Fail("unexpected " + std::string(ToString(static_cast<RecordType>(code))) + " record", at);
    }
    // Reached only by codes that match no enumerator, since the cases above either return or fail.
    Fail("unknown record type " + std::to_string(code), at);
  }

  NodeIndex ReadString(std::size_t at) {
    std::int32_t id = PositiveId("object id");
    NodeIndex n = AddText(LengthPrefixedString("a string"));
    Place(n, id, at);
    return n;
  }

  // The offset is set before Register, because a duplicate found there reports the later of the
  // two nodes' offsets.
  void Place(NodeIndex n, std::int32_t id, std::size_t at) {
    graph_.nodes[n].id = id;
    graph_.nodes[n].offset = static_cast<std::uint32_t>(at);
    Register(id, n);
  }

  NodeIndex ReadClassRecord(bool withLibrary, std::size_t at, int depth) {
    std::int32_t id = PositiveId("object id");
    auto classIndex = static_cast<std::uint32_t>(classesUsed_);
    ClassInfo& info = Recycled(graph_.classes, classesUsed_);
    info.name.assign(ClassName());
    std::size_t countAt = pos_;
    std::int32_t count = Count("member count");
    // Every member costs at least a name-length byte and a type byte.
    if (static_cast<std::size_t>(count) > Left() / 2) {
      FailAtEnd("member count " + std::to_string(count) + " exceeds what the file holds", countAt);
    }
    info.memberNames.resize(count);
    for (auto& name : info.memberNames) name.assign(LengthPrefixedString("a member name"));
    info.memberTypes.resize(count);
    for (auto& type : info.memberTypes) {
      type.binaryType = BinaryCode();
      type.primitive = PrimitiveType::Int32;
      type.className.clear();
      type.library = kSystemLibrary;
    }
    for (auto& type : info.memberTypes) ReadTypeInfo(type);
    info.library = withLibrary ? LibraryRef() : kSystemLibrary;
    std::vector<MemberLayout>& layout = layouts_.emplace_back();
    layout.reserve(info.memberTypes.size());
    for (const auto& t : info.memberTypes) {
      if (t.binaryType == BinaryType::Primitive) {
        layout.push_back({static_cast<std::uint8_t>(t.primitive), static_cast<std::uint8_t>(FixedSize(t.primitive))});
      } else {
        layout.emplace_back();
      }
    }
    if (!classById_.emplace(id, classIndex).second) Fail("duplicate object id " + std::to_string(id), at);
    return ReadClassValues(classIndex, id, at, depth);
  }

  // A node whose `count` values start null; the reader writes every one it keeps.
  NodeIndex NewNode(NodeKind kind, std::uint32_t type, std::uint32_t count, std::int32_t id, std::size_t at) {
    auto first = static_cast<std::uint32_t>(graph_.values.size());
    // Appended one by one: a class has a few members, and resize's out-of-line call cost
    // more than the loop.
    for (std::uint32_t i = 0; i < count; ++i) graph_.values.emplace_back();
    NodeIndex n = graph_.AddNode(kind, type, first, count);
    Place(n, id, at);
    return n;
  }

  NodeIndex ReadClassValues(std::uint32_t classIndex, std::int32_t id, std::size_t at, int depth) {
    // The vector's buffer stays put when nested records grow layouts_ itself.
    const std::vector<MemberLayout>& layout = layouts_[classIndex];
    const MemberLayout* members = layout.data();
    auto count = static_cast<std::uint32_t>(layout.size());
    NodeIndex n = NewNode(NodeKind::Class, classIndex, count, id, at);
    std::uint32_t first = graph_.nodes[n].first;
    for (std::uint32_t i = 0; i < count; ++i) {
      const MemberLayout m = members[i];
      if (m.size != 0) {
        ReadFixed(static_cast<PrimitiveType>(m.type), m.size, graph_.values[first + i]);
      } else if (m.type != 0) {
        ReadPrimitive(static_cast<PrimitiveType>(m.type), graph_.values[first + i]);
      } else {
        ReadValueRecord(depth, first + i, nullptr);
      }
    }
    return n;
  }

  NodeIndex ReadBinaryArray(std::size_t at, int depth) {
    std::int32_t id = PositiveId("object id");
    std::size_t kindAt = pos_;
    std::uint8_t kind = U8();
    // Kinds 1 to 5 are reported as unsupported and higher ones as invalid; neither is read
    // further.
    if (kind != 0) {
      Fail(kind <= 5
               ? "BinaryArray of kind " + std::to_string(kind) + " (not a single-dimension array) is not supported"
               : "invalid BinaryArray kind " + std::to_string(kind),
           kindAt);
    }
    std::size_t rankAt = pos_;
    std::int32_t rank = Count("array rank");
    // Only one length is read next, so any other rank would leave the stream out of step.
    if (rank != 1) Fail("BinaryArray of rank " + std::to_string(rank) + " is not supported", rankAt);
    std::size_t lengthAt = pos_;
    std::int32_t length = Count("array length");
    MemberType element;
    element.binaryType = BinaryCode();
    ReadTypeInfo(element);
    return ReadArrayValues(std::move(element), id, length, lengthAt, at, depth);
  }

  NodeIndex ReadArrayValues(MemberType element, std::int32_t id, std::int32_t length, std::size_t lengthAt,
                            std::size_t at, int depth) {
    auto slots = static_cast<std::size_t>(length);
    // The budget is shared by all arrays of the file. arraySlots_ never exceeds the limit, so the
    // subtraction cannot wrap: with 262,000 of 262,144 slots used, a length of 144 passes and 145
    // fails.
    if (slots > options_.limits.maxArraySlots - arraySlots_) {
      Fail("array length " + std::to_string(length) + " exceeds the limit of " +
               std::to_string(options_.limits.maxArraySlots) + " elements per file",
           lengthAt);
    }
    arraySlots_ += slots;
    bool primitive = element.binaryType == BinaryType::Primitive;
    // Copied out because element is moved into the graph before the values are read.
    PrimitiveType type = element.primitive;
    if (primitive) {
      // Every element takes its bytes: refuse a length the rest of the file cannot hold.
      std::size_t size = std::max<std::size_t>(FixedSize(type), 1);
      // Dividing avoids an overflowing product: with 10 bytes left, Int32 arrays may have 2
      // elements, not 3. Char and Decimal have no fixed size and are counted as at least one byte
      // each. Other element kinds are bounded by the slot limit alone, as one null run can cover
      // many slots.
      if (slots > Left() / size) {
        FailAtEnd("array of " + std::to_string(length) + " " + std::string(ToString(type)) +
                      " values runs past the end of the file",
                  lengthAt);
      }
    }
    graph_.elementTypes.push_back(std::move(element));
    NodeIndex n = NewNode(NodeKind::Array, static_cast<std::uint32_t>(graph_.elementTypes.size() - 1),
                          static_cast<std::uint32_t>(length), id, at);
    std::uint32_t first = graph_.nodes[n].first;
    if (primitive) {
      for (std::uint32_t i = 0; i < slots; ++i) ReadPrimitive(type, graph_.values[first + i]);
      return n;
    }
    // Advances by one for a written element or by the run length for a null run. In an array of 10
    // with 4 filled, a run of 6 ends the loop and a run of 7 fails.
    for (std::size_t i = 0; i < slots;) {
      std::size_t runAt = pos_;
      std::uint32_t run = 0;
      ReadValueRecord(depth, first + static_cast<std::uint32_t>(i), &run);
      if (run == 0) {
        ++i;
        continue;
      }
      if (run > slots - i) {
        Fail("run of " + std::to_string(run) + " nulls overruns the array's " + std::to_string(slots - i) +
                 " remaining elements",
             runAt);
      }
      i += run;
    }
    return n;
  }

  // A member value or array element that is a record, into graph_.values[slot] (by
  // index: nested records may move the vector). `nullRun`, where null runs are allowed
  // (arrays), receives the number of null elements a run stands for; the slots it
  // covers stay null.
  void ReadValueRecord(int depth, std::uint32_t slot, std::uint32_t* nullRun) {
    // Loops only for library records, which may stand in front of the value; any other record
    // fills the slot, reports a null run or fails.
    for (;;) {
      std::size_t at = pos_;
      Need(1, "a member value");
      std::uint8_t code = bytes_[pos_++];
      switch (static_cast<RecordType>(code)) {
        case RecordType::BinaryLibrary: ReadLibrary(); continue;
        case RecordType::ObjectNull: Set(graph_.values[slot], Value::Kind::Null, 0, kNoNode, at); return;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          // Class members pass nullptr, as a run would span slots whose declared types differ.
          if (!nullRun) Fail("null run outside an array", at);
          std::int32_t run = static_cast<RecordType>(code) == RecordType::ObjectNullMultiple256
                                 ? static_cast<std::int32_t>(U8())
                                 : I32("a null run");
          // Zero must be refused: the caller reads a run of 0 as one element written and would
          // step over a slot that got none.
          if (run <= 0) Fail("null run of " + std::to_string(run) + " elements", at);
          *nullRun = static_cast<std::uint32_t>(run);
          return;
        }
        case RecordType::BinaryObjectString:  // the commonest member record, and it nests nothing
          // ReadString adds text and a node but no values, so the slot reference stays valid
          // whichever argument is evaluated first.
          Set(graph_.values[slot], Value::Kind::Object, 0, ReadString(at), at);
          return;
        case RecordType::MemberReference: {
          auto id = static_cast<std::uint32_t>(PositiveId("referenced object id"));
          // The target may not have been read yet, so the id is parked in bits and the slot is
          // listed for Resolve.
          Set(graph_.values[slot], Value::Kind::Object, id, kUnresolved, at);
          references_.push_back(slot);
          return;
        }
        case RecordType::MemberPrimitiveTyped: {
          PrimitiveType type = PrimitiveCode();
          ReadPrimitive(type, graph_.values[slot]);
          // ReadPrimitive noted the position after the type code; this moves the offset back to
          // the start of the record.
          graph_.values[slot].offset = static_cast<std::uint32_t>(at);
          return;
        }
        default: {
          // Bounds the recursion and so the stack. Top-level records have depth 0, so with the
          // default limit 32 nested levels pass and the next is refused. Strings, references and
          // nulls return above and don't count.
          if (depth + 1 > options_.limits.maxDepth) {
            Fail("records nested deeper than " + std::to_string(options_.limits.maxDepth), at);
          }
          // The node is read into a local first, because nested records may reallocate the values;
          // only then is the slot looked up.
          NodeIndex n = ReadObjectRecord(code, at, depth + 1);
          Set(graph_.values[slot], Value::Kind::Object, 0, n, at);
          return;
        }
      }
    }
  }

  // Reports the larger offset, which belongs to the second definition. Both nodes must have been
  // through Place.
  [[noreturn]] void Duplicate(std::int32_t id, NodeIndex a, NodeIndex b) const {
    Fail("duplicate object id " + std::to_string(id), std::max(graph_.nodes[a].offset, graph_.nodes[b].offset));
  }

  // Sorting puts equal ids side by side, so comparing neighbours finds duplicates, and Find needs
  // the order for its binary search.
  void SortLargeIds() {
    std::sort(ids_.begin(), ids_.end());
    for (std::size_t i = 1; i < ids_.size(); ++i) {
      if (ids_[i].first == ids_[i - 1].first) Duplicate(ids_[i].first, ids_[i].second, ids_[i - 1].second);
    }
  }

  [[nodiscard]] NodeIndex Find(std::int32_t id) const {
    // The range test covers ids that never passed through Register, such as a root id of 0 or
    // below.
    if (id < kTableIds) return id > 0 && static_cast<std::size_t>(id) < table_.size() ? table_[id] : kNoNode;
    // Paired with node 0, the smallest index, so the search cannot land past an entry with this
    // id.
    auto it = std::lower_bound(ids_.begin(), ids_.end(), std::pair<std::int32_t, NodeIndex>(id, 0));
    return it != ids_.end() && it->first == id ? it->second : kNoNode;
  }

  // Sorting comes first because Find searches the large ids. After this step no value holds
  // kUnresolved and the bits of references are back to 0.
  void Resolve(std::int32_t rootId) {
    SortLargeIds();
    for (std::uint32_t slot : references_) {
      Value& v = graph_.values[slot];
      auto id = static_cast<std::int32_t>(v.bits);
      v.node = Find(id);
      v.bits = 0;
      if (v.node == kNoNode)
        Fail("reference to object " + std::to_string(id) + " that the file never defines", v.offset);
    }
    graph_.root = Find(rootId);
    if (graph_.root == kNoNode) Fail("root object " + std::to_string(rootId) + " is never defined", 1);
    // Strings and arrays may be nested in the graph but cannot be its root.
    if (graph_.nodes[graph_.root].kind != NodeKind::Class) {
      Fail("root object is not a class record", graph_.nodes[graph_.root].offset);
    }
  }

  const ReadOptions& options_;
  Graph& graph_;
  std::vector<std::pair<std::int32_t, NodeIndex>>& ids_;
  std::vector<NodeIndex>& table_;
  std::vector<std::uint32_t>& references_;
  std::vector<std::vector<MemberLayout>>& layouts_;
  std::string& scratchText_;
  std::size_t textUsed_ = 0;
  std::size_t librariesUsed_ = 0;
  std::size_t classesUsed_ = 0;
  std::string_view lastAllowedClass_;
  std::unordered_map<std::int32_t, std::int32_t> libraries_;   // file id -> Graph::libraries
  // Only records that describe a class are entered, so a ClassWithId cannot name another
  // ClassWithId object as its source.
  std::unordered_map<std::int32_t, std::uint32_t> classById_;  // object id -> Graph::classes
  std::pair<std::int32_t, std::uint32_t> lastMetadata_{0, 0};
  // Slots claimed so far by all arrays, nulls included.
  std::size_t arraySlots_ = 0;
};

}  // namespace

// Accepts a listed name, a one-level array of it or a generic list of it. With "Achievement"
// listed, "Achievement[]" passes but "Achievement[][]" doesn't, since only one pair of brackets is
// removed and the rest must match exactly.
bool IsAllowedClass(std::string_view name, std::span<const std::string_view> classes) {
  auto known = [&](std::string_view n) { return std::find(classes.begin(), classes.end(), n) != classes.end(); };
  if (known(name)) return true;
  if (name.ends_with("[]")) return known(name.substr(0, name.size() - 2));
  std::string_view element = ListElementClass(name);
  return !element.empty() && known(element);
}

void ReadGraph(std::span<const std::uint8_t> bytes, const ReadOptions& options, Graph& graph) {
  thread_local Scratch scratch;
  // The libraries and classes are overwritten in place (see Recycled) and cut to size
  // once the file is read, whether or not it reads.
  std::vector<std::string> libraries = std::move(graph.libraries);
  std::vector<ClassInfo> classes = std::move(graph.classes);
  graph.Clear();
  graph.libraries = std::move(libraries);
  graph.classes = std::move(classes);
  scratch.Clear();
  Reader reader(bytes, options, graph, scratch);
  try {
    reader.Run();
  } catch (...) {
    reader.Trim();
    throw;
  }
  reader.Trim();
}

// Starts from a new graph each time; callers that read many files can pass their own to the other
// overload and keep its buffers.
Graph ReadGraph(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  Graph graph;
  ReadGraph(bytes, options, graph);
  return graph;
}

}  // namespace torre::nrbf
