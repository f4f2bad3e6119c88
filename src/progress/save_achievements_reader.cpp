#include "progress/save_achievements_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>
#include <type_traits>
#include <vector>

#include "progress/nrbf/cursor.h"
#include "progress/nrbf/reader.h"
#include "progress/save_decode.h"
#include "progress/save_record_store.h"
#include "progress/save_schema.h"

namespace torre {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Thrown where a file leaves the layout this reader takes.
struct Unsupported {};

// Four bytes wide: a byte-sized store could alias the cursor's position and force reloads.
enum class Kind : std::uint32_t { None, String, Root, List, Achievement, Array };

// What an object id stands for. String: its text's first byte in the file and its
// length. Array: its first element in Tables::elements and its length. Achievement: its
// record number. Root and List: their index among those objects. Trivial, so that
// sizing the table for a file is one memset.
struct Entry {
  Kind kind;
  std::uint32_t index;
  std::uint32_t count;
};

// The members of the root (one list id each) and of a list, by field; 0 where the file
// has none or a null.
using RootFields = std::array<std::int32_t, schema::kGameAchievements.size()>;
constexpr std::size_t kListItems = 0;
constexpr std::size_t kListSize = 1;
using ListFields = std::array<std::int32_t, 2>;

// A member of a class record: how its value is read and which field it fills.
struct Member {
  std::uint8_t size = 0;   // bytes of its inline primitive, or 0 for a value record
  std::int8_t field = -1;  // the field it fills, or -1 when no record has it
};

struct Layout {
  Kind kind = Kind::None;
  std::uint32_t first = 0;  // into Tables::members
  std::uint32_t count = 0;
  bool inSchemaOrder = false;  // exactly the record's fields, in order: read without a table
};

// The reader's working tables, kept from file to file on a thread.
struct Tables {
  std::vector<Entry> ids;
  std::vector<RootFields> roots;
  std::vector<ListFields> lists;
  std::vector<std::int32_t> elements;
  std::vector<std::int32_t> references;
  std::vector<std::pair<std::int32_t, std::uint32_t>> classes;  // metadata id -> layouts
  std::vector<Layout> layouts;
  std::vector<Member> members;
  std::vector<std::string_view> names;   // of the class record being read
  std::vector<std::uint8_t> primitives;  // its members' primitive types (0: a value record)
  std::vector<std::int32_t> libraries;

  void Clear() {
    // A large file may have grown them: hand such memory back.
    if (ids.capacity() > (1u << 16) || elements.capacity() > (1u << 16)) {
      *this = Tables{};
      return;
    }
    ids.clear();
    roots.clear();
    lists.clear();
    elements.clear();
    references.clear();
    classes.clear();
    layouts.clear();
    members.clear();
    names.clear();
    primitives.clear();
    libraries.clear();
  }
};

Tables& ThreadTables() {
  thread_local Tables tables;
  return tables;
}

// The field a member named `name` fills in a class of `kind`, and the primitive type it
// must have (0: a value record); -1 when it fills none.
int FieldOf(Kind kind, std::string_view name, std::uint8_t& primitive) {
  primitive = 0;
  switch (kind) {
    case Kind::Achievement: {
      int found = -1;
      schema::ForEachField<schema::kAchievement>([&](std::size_t i, auto member) {
        if (found >= 0 || schema::kAchievement[i].name != name) return;
        found = static_cast<int>(i);
        primitive = schema::PrimitiveCodeOf<std::remove_cvref_t<decltype(Achievement{}.*member)>>();
      });
      return found;
    }
    case Kind::Root:
      for (std::size_t i = 0; i < schema::kGameAchievements.size(); ++i) {
        if (schema::kGameAchievements[i].first == name) return static_cast<int>(i);
      }
      return -1;
    case Kind::List:
      if (name == schema::kItems) return kListItems;
      if (name == schema::kSize) return primitive = schema::PrimitiveCodeOf<std::int32_t>(), kListSize;
      return -1;
    default: return -1;
  }
}

class AchievementsReader : nrbf::Cursor {
 public:
  explicit AchievementsReader(std::span<const std::uint8_t> bytes)
      : Cursor(bytes), t_(ThreadTables()), budget_(bytes.size()) {
    t_.Clear();
  }

  std::optional<GameAchievements> Read() {
    try {
      ReadRecords();
      return Assemble();
    } catch (const Unsupported&) {
    } catch (const nrbf::FormatError&) {
    }
    return std::nullopt;
  }

 private:
  void ReadRecords() {
    if (bytes_.size() > limits_.maxInputBytes) throw Unsupported{};
    // About one object per 32 bytes in these files: sized once, grown only for odd ones.
    t_.ids.resize(std::min<std::size_t>(bytes_.size(), 64 + bytes_.size() / 24));
    rootId_ = ReadStreamHeader();
    for (;;) {
      if (Left() == 0) throw Unsupported{};
      switch (static_cast<RecordType>(U8())) {
        case RecordType::BinaryLibrary: ReadLibrary(); break;
        case RecordType::MessageEnd:
          if (Left() != 0) throw Unsupported{};
          return;
        case RecordType::ClassWithId: ReadClassWithId(); break;
        case RecordType::SystemClassWithMembersAndTypes: ReadClassRecord(false); break;
        case RecordType::ClassWithMembersAndTypes: ReadClassRecord(true); break;
        case RecordType::BinaryObjectString: ReadString(); break;
        case RecordType::BinaryArray: ReadBinaryArray(); break;
        case RecordType::ArraySingleObject: {
          std::int32_t id = PositiveId("object id");
          ReadElements(id, Count("array length"));
          break;
        }
        default: throw Unsupported{};
      }
    }
  }

  void ReadLibrary() {
    std::int32_t id = PositiveId("library id");
    (void)LengthPrefixedString("library name");
    if (std::find(t_.libraries.begin(), t_.libraries.end(), id) != t_.libraries.end()) throw Unsupported{};
    t_.libraries.push_back(id);
  }

  void LibraryRef() {
    std::int32_t id = I32("a library id");
    if (std::find(t_.libraries.begin(), t_.libraries.end(), id) == t_.libraries.end()) throw Unsupported{};
  }

  std::string_view ClassName() {
    std::string_view name = LengthPrefixedString("a class name");
    // One list type names every list member of the root: checked once.
    if (name != lastAllowedClass_) {
      if (!nrbf::IsAllowedClass(name, SaveFileClasses())) throw Unsupported{};
      lastAllowedClass_ = name;
    }
    return name;
  }

  // The additional information after a binary type code: checked, not kept.
  void SkipTypeInfo(BinaryType type) {
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: (void)PrimitiveCode(); break;
      case BinaryType::SystemClass: (void)ClassName(); break;
      case BinaryType::Class:
        (void)ClassName();
        LibraryRef();
        break;
      default: break;
    }
  }

  // Fields are stored one by one: an Entry built aside and copied in costs a
  // store-forwarding stall.
  [[gnu::always_inline]] void Register(std::int32_t id, Kind kind, std::uint32_t index, std::uint32_t count) {
    auto at = static_cast<std::size_t>(id);
    if (at >= t_.ids.size()) [[unlikely]]
      GrowIds(at);
    Entry& e = t_.ids[at];
    if (e.kind != Kind::None) throw Unsupported{};
    e.kind = kind;
    e.index = index;
    e.count = count;
  }

  void GrowIds(std::size_t id) {
    // Honest writers number objects below the file's size; anything else goes the general way.
    if (id >= bytes_.size()) throw Unsupported{};
    t_.ids.resize(std::max(id + 1, 2 * t_.ids.size()));
  }

  [[nodiscard]] Entry Find(std::int32_t id) const {
    return id > 0 && static_cast<std::size_t>(id) < t_.ids.size() ? t_.ids[static_cast<std::size_t>(id)] : Entry{};
  }

  void ReadClassRecord(bool withLibrary) {
    std::int32_t id = PositiveId("object id");
    std::string_view name = ClassName();
    Kind kind = name == "Achievement"                           ? Kind::Achievement
                : name == "GameAchievements"                    ? Kind::Root
                : nrbf::ListElementClass(name) == "Achievement" ? Kind::List
                                                                : Kind::None;
    if (kind == Kind::None) throw Unsupported{};
    std::int32_t count = Count("member count");
    if (static_cast<std::size_t>(count) > Left() / 2) throw Unsupported{};
    t_.names.clear();
    for (std::int32_t i = 0; i < count; ++i) t_.names.push_back(LengthPrefixedString("a member name"));
    Layout layout{kind, static_cast<std::uint32_t>(t_.members.size()), static_cast<std::uint32_t>(count)};
    t_.members.resize(t_.members.size() + layout.count);
    Member* members = t_.members.data() + layout.first;
    // The type codes are checked, then read again for their infos, which follow them all.
    std::size_t codes = pos_;
    for (std::uint32_t i = 0; i < layout.count; ++i) (void)BinaryCode();
    t_.primitives.assign(layout.count, 0);
    for (std::uint32_t i = 0; i < layout.count; ++i) {
      auto type = static_cast<BinaryType>(bytes_[codes + i]);
      if (type != BinaryType::Primitive) {
        SkipTypeInfo(type);
        continue;
      }
      PrimitiveType p = PrimitiveCode();
      if (nrbf::FixedSize(p) == 0) throw Unsupported{};  // Char and Decimal vary in size
      t_.primitives[i] = static_cast<std::uint8_t>(p);
      members[i].size = static_cast<std::uint8_t>(nrbf::FixedSize(p));
    }
    if (withLibrary) LibraryRef();
    std::uint32_t filled = 0;  // the fields already taken: the first member of a name wins
    for (std::uint32_t i = 0; i < layout.count; ++i) {
      std::uint8_t expected = 0;
      int field = FieldOf(kind, t_.names[i], expected);
      if (field < 0 || (filled & (1u << field))) continue;
      // A field whose member has another type cannot become the record.
      if (t_.primitives[i] != expected) throw Unsupported{};
      filled |= 1u << field;
      members[i].field = static_cast<std::int8_t>(field);
    }
    layout.inSchemaOrder =
        kind == Kind::Achievement && layout.count == schema::kAchievement.size() &&
        std::all_of(members, members + layout.count, [&](const Member& m) { return m.field == &m - members; });
    auto index = static_cast<std::uint32_t>(t_.layouts.size());
    t_.layouts.push_back(layout);
    t_.classes.emplace_back(id, index);
    ReadObject(index, id);
  }

  void ReadClassWithId() {
    std::int32_t id = PositiveId("object id");
    std::int32_t metadata = I32("a metadata id");
    // Runs of objects of one class are the rule (the entries of a list).
    if (metadata != lastClass_.first || metadata == 0) {
      auto it = std::find_if(t_.classes.begin(), t_.classes.end(), [&](const auto& c) { return c.first == metadata; });
      if (it == t_.classes.end()) throw Unsupported{};
      lastClass_ = *it;
    }
    ReadObject(lastClass_.second, id);
  }

  void ReadObject(std::uint32_t layoutIndex, std::int32_t id) {
    const Layout layout = t_.layouts[layoutIndex];
    // Nothing below adds objects or members, so the pointers hold.
    std::int32_t* fields = nullptr;
    Achievement* achievement = nullptr;
    if (layout.kind == Kind::Achievement) {
      std::uint32_t record = records_.Add();
      Register(id, layout.kind, record, 0);
      achievement = &records_[record];
      Spend(sizeof(Achievement));
      // How every writer lays an achievement out.
      if (layout.inSchemaOrder) {
        schema::ForEachField<schema::kAchievement>(
            [&](std::size_t, auto member) { ReadInOrder(achievement->*member); });
        return;
      }
    } else if (layout.kind == Kind::Root) {
      Register(id, layout.kind, static_cast<std::uint32_t>(t_.roots.size()), 0);
      fields = t_.roots.emplace_back().data();
    } else {
      Register(id, layout.kind, static_cast<std::uint32_t>(t_.lists.size()), 0);
      fields = t_.lists.emplace_back().data();
    }
    const Member* members = t_.members.data() + layout.first;
    for (std::uint32_t i = 0; i < layout.count; ++i) {
      const Member m = members[i];
      std::uint32_t value;
      switch (m.size) {
        case 0: value = static_cast<std::uint32_t>(ReadReference(nullptr)); break;
        case 1: value = Load<std::uint8_t>("a primitive value"); break;
        case 2: value = Load<std::uint16_t>("a primitive value"); break;
        case 4: value = Load<std::uint32_t>("a primitive value"); break;
        default: value = static_cast<std::uint32_t>(Load<std::uint64_t>("a primitive value")); break;
      }
      if (m.field < 0) continue;
      if (achievement) {
        SetField(*achievement, m.field, value);
      } else {
        fields[m.field] = static_cast<std::int32_t>(value);
      }
    }
  }

  void ReadInOrder(std::optional<SmallString>& out) { Assign(out, static_cast<std::uint32_t>(ReadReference(nullptr))); }
  void ReadInOrder(std::int32_t& out) { out = Load<std::int32_t>("a primitive value"); }
  void ReadInOrder(float& out) { out = std::bit_cast<float>(Load<std::uint32_t>("a primitive value")); }
  void ReadInOrder(bool& out) { out = Load<std::uint8_t>("a primitive value") != 0; }

  void SetField(Achievement& a, int field, std::uint32_t value) {
    schema::ForEachField<schema::kAchievement>([&](std::size_t i, auto member) {
      if (static_cast<int>(i) == field) Assign(a.*member, value);
    });
  }

  static void Assign(std::int32_t& out, std::uint32_t value) { out = static_cast<std::int32_t>(value); }
  static void Assign(float& out, std::uint32_t value) { out = std::bit_cast<float>(value); }
  static void Assign(bool& out, std::uint32_t value) { out = value != 0; }
  // A text member holds the id of a string read before it (0: no text).
  void Assign(std::optional<SmallString>& out, std::uint32_t id) {
    if (id == 0) return;
    Entry s = Find(static_cast<std::int32_t>(id));
    if (s.kind != Kind::String) throw Unsupported{};
    Spend(s.count);
    out.emplace(std::string_view(reinterpret_cast<const char*>(bytes_.data()) + s.index, s.count));
  }

  void Spend(std::size_t bytes) {
    if (!budget_.Take(bytes)) throw Unsupported{};
  }

  // The object id in a member slot or array element (0 for null). `nullRun`, in arrays,
  // receives how many null elements a run stands for.
  [[gnu::always_inline]] std::int32_t ReadReference(std::uint32_t* nullRun) {
    Need(1, "a member value");
    std::uint8_t code = bytes_[pos_++];
    if (code == static_cast<std::uint8_t>(RecordType::BinaryObjectString)) [[likely]]
      return ReadString();
    if (code == static_cast<std::uint8_t>(RecordType::MemberReference)) [[likely]]
      return MemberReference();
    return ReadRareReference(code, nullRun);
  }

  [[gnu::always_inline]] std::int32_t MemberReference() {
    std::int32_t id = PositiveId("referenced object id");
    t_.references.push_back(id);
    return id;
  }

  [[gnu::noinline]] std::int32_t ReadRareReference(std::uint8_t code, std::uint32_t* nullRun) {
    switch (static_cast<RecordType>(code)) {
      case RecordType::ObjectNull: return 0;
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple: {
        if (!nullRun) throw Unsupported{};
        std::int32_t run = static_cast<RecordType>(code) == RecordType::ObjectNullMultiple256
                               ? static_cast<std::int32_t>(U8())
                               : I32("a null run");
        if (run <= 0) throw Unsupported{};
        *nullRun = static_cast<std::uint32_t>(run);
        return 0;
      }
      default: throw Unsupported{};
    }
  }

  [[gnu::always_inline]] std::int32_t ReadString() {
    std::int32_t id = PositiveId("object id");
    std::string_view text = LengthPrefixedString("a string");
    auto first = static_cast<std::uint32_t>(reinterpret_cast<const std::uint8_t*>(text.data()) - bytes_.data());
    Register(id, Kind::String, first, static_cast<std::uint32_t>(text.size()));
    return id;
  }

  void ReadBinaryArray() {
    std::int32_t id = PositiveId("object id");
    if (U8() != 0) throw Unsupported{};  // single-dimension arrays only
    if (Count("array rank") != 1) throw Unsupported{};
    std::int32_t length = Count("array length");
    BinaryType element = BinaryCode();
    if (element == BinaryType::Primitive) throw Unsupported{};
    SkipTypeInfo(element);
    ReadElements(id, length);
  }

  void ReadElements(std::int32_t id, std::int32_t length) {
    auto slots = static_cast<std::size_t>(length);
    if (slots > limits_.maxArraySlots - arraySlots_) throw Unsupported{};
    arraySlots_ += slots;
    auto first = static_cast<std::uint32_t>(t_.elements.size());
    t_.elements.resize(first + slots, 0);
    Register(id, Kind::Array, first, static_cast<std::uint32_t>(slots));
    for (std::size_t i = 0; i < slots;) {
      std::uint32_t run = 0;
      std::int32_t value = ReadReference(&run);
      if (run == 0) {
        t_.elements[first + i++] = value;
        continue;
      }
      if (run > slots - i) throw Unsupported{};
      i += run;
    }
  }

  GameAchievements Assemble() {
    for (std::int32_t id : t_.references) {
      if (Find(id).kind == Kind::None) throw Unsupported{};
    }
    Entry root = Find(rootId_);
    if (root.kind != Kind::Root) throw Unsupported{};
    GameAchievements record;
    const RootFields& lists = t_.roots[root.index];
    for (std::size_t i = 0; i < lists.size(); ++i) {
      if (lists[i] != 0) record.*schema::kGameAchievements[i].second = List(Find(lists[i]));
    }
    return record;
  }

  AchievementList List(const Entry& list) {
    if (list.kind != Kind::List) throw Unsupported{};
    std::int32_t size = t_.lists[list.index][kListSize];
    std::int32_t itemsId = t_.lists[list.index][kListItems];
    if (size < 0) throw Unsupported{};
    AchievementList out;
    if (itemsId == 0) {
      if (size > 0) throw Unsupported{};
      return out;
    }
    Entry items = Find(itemsId);
    auto count = static_cast<std::uint32_t>(size);
    if (items.kind != Kind::Array || count > items.count) throw Unsupported{};
    Spend(count * sizeof(std::shared_ptr<Achievement>));
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      std::int32_t element = t_.elements[items.index + i];
      if (element == 0) {
        out.emplace_back();
        continue;
      }
      Entry entry = Find(element);
      if (entry.kind != Kind::Achievement) throw Unsupported{};
      out.push_back(records_.Share(entry.index));
    }
    return out;
  }

  const nrbf::Limits limits_{};
  Tables& t_;
  ExpansionBudget budget_;
  RecordStore<Achievement> records_;
  std::string_view lastAllowedClass_;
  std::int32_t rootId_ = 0;
  std::pair<std::int32_t, std::uint32_t> lastClass_{0, 0};
  std::size_t arraySlots_ = 0;
};

}  // namespace

std::optional<GameAchievements> ReadAchievementsDirect(std::span<const std::uint8_t> bytes) {
  return AchievementsReader(bytes).Read();
}

}  // namespace torre
