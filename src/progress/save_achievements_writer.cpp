// The achievements file written straight from its record, in the order and with the
// object ids the general writer gives its graph: the root, the lists, their element
// arrays (one zero-length array for every empty list), then the entries in the order
// they were first named; metadata once per class, ClassWithId after.
#include "progress/save_achievements_writer.h"

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "progress/nrbf/sink.h"
#include "progress/object_identity.h"
#include "progress/save_encode.h"
#include "progress/save_schema.h"

namespace torre {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// The per-list id tables are indexed by position in this schema array, which is also the order of
// the root's members.
constexpr std::size_t kLists = schema::kGameAchievements.size();

// The name is built once and then reused, as a file repeats it for each member of the root and
// once more in the first list's class record.
const std::string& AchievementListType() {
  static const std::string name = ListTypeName("Achievement");
  return name;
}

// Room for the file, mostly: names and metadata, five bytes an element slot, and per
// entry its texts and about forty bytes more.
std::size_t EstimateSize(const GameAchievements& record) {
  // The list type name counts once per root member, because WriteRoot spells it out for each of
  // them, null lists included.
  std::size_t size = 2048 + kLists * AchievementListType().size();
  for (const auto& [name, field] : schema::kGameAchievements) {
    const auto& list = record.*field;
    if (!list) continue;
    // The capacity is counted rather than the size, since the file also records the unused slots
    // at the end of the array.
    size += 5 * static_cast<std::size_t>(ListCapacity(list->size()));
    for (const auto& a : *list) {
      if (a)
        size += 40 + (a->descripcionEsp ? a->descripcionEsp->size() : 0) +
                (a->descripcionIng ? a->descripcionIng->size() : 0);
    }
  }
  return size;
}

// Writes the file in one pass, drawing object ids from nextId_ as objects are first named, so the
// order of the steps in Run decides every id. Root and lists refer forward to ids whose records
// come later. One instance serves one file: the counter, arrays_ and queue_ are not reset.
class AchievementsWriter : nrbf::Sink {
  // Static, because the base class is constructed with it before any member of this class exists.
  // Writers on the same thread share it.
  static std::vector<std::uint8_t>& Buffer() {
    thread_local std::vector<std::uint8_t> buffer;
    return buffer;
  }

 public:
  AchievementsWriter(const GameAchievements& record, Identity& identity)
      : Sink(Buffer(), EstimateSize(record)), record_(record), identity_(identity) {
    std::size_t entries = 0;
    // Null slots and repeated entries are counted too, so this is an upper bound on the distinct
    // entries, and queue_ does not have to grow.
    for (const auto& [name, field] : schema::kGameAchievements)
      entries += (record.*field) ? (record.*field)->size() : 0;
    identity_.Reset(entries);
    queue_.reserve(entries);
  }

  std::vector<std::uint8_t> Run() {
    // The root is always object 1 and the library 2, so the first list that is not null gets 3.
    std::int32_t root = nextId_++;
    Header(root);
    library_ = nextId_++;
    Byte(RecordType::BinaryLibrary);
    Int32(library_);
    String(kSaveLibraryName);
    WriteRoot(root);
    WriteLists();
    // Lists that share an earlier empty array are not in arrays_, so that array is written once.
    for (std::size_t list : arrays_) WriteItems(*(record_.*schema::kGameAchievements[list].second), itemsIds_[list]);
    // WriteItems has queued every entry by now, and writing an entry adds none. Only the first
    // carries the names and types that the later ones refer to.
    for (std::size_t i = 0; i < queue_.size(); ++i) WriteEntry(*queue_[i], i == 0);
    Byte(RecordType::MessageEnd);
    return Take();
  }

 private:
  void ClassHead(RecordType type, std::int32_t id, std::string_view name, std::size_t members) {
    Byte(type);
    Int32(id);
    String(name);
    Int32(static_cast<std::int32_t>(members));
  }

  // The format wants all names, then all type codes, then the extra type information, then the
  // library id, and the values last; hence the separate loops.
  void WriteRoot(std::int32_t root) {
    ClassHead(RecordType::ClassWithMembersAndTypes, root, "GameAchievements", kLists);
    for (const auto& [name, field] : schema::kGameAchievements) String(name);
    for (std::size_t i = 0; i < kLists; ++i) Byte(BinaryType::SystemClass);
    for (std::size_t i = 0; i < kLists; ++i) String(AchievementListType());
    Int32(library_);
    // Only lists that exist draw an id. WriteLists must skip the same null lists, as their
    // listIds_ stay 0.
    for (std::size_t i = 0; i < kLists; ++i) {
      if (!(record_.*schema::kGameAchievements[i].second)) {
        Byte(RecordType::ObjectNull);
        continue;
      }
      listIds_[i] = nextId_++;
      Reference(listIds_[i]);
    }
  }

  void WriteLists() {
    // Ids start at 1, so 0 can mean "none yet" here and in emptyItems.
    std::int32_t firstList = 0;
    std::int32_t emptyItems = 0;  // the element array every empty list shares
    for (std::size_t i = 0; i < kLists; ++i) {
      const auto& list = record_.*schema::kGameAchievements[i].second;
      if (!list) continue;
      // With one filled list followed by two empty ones, the list ids are 3, 4 and 5 and the array
      // ids 6, 7 and 7, and arrays_ holds lists 0 and 1.
      if (list->empty() && emptyItems != 0) {
        itemsIds_[i] = emptyItems;
      } else {
        itemsIds_[i] = nextId_++;
        arrays_.push_back(i);
        if (list->empty()) emptyItems = itemsIds_[i];
      }
      if (firstList == 0) {
        firstList = listIds_[i];
        ClassHead(RecordType::SystemClassWithMembersAndTypes, firstList, AchievementListType(), 3);
        String(schema::kItems);
        String(schema::kSize);
        String(schema::kVersion);
        Byte(BinaryType::Class);
        Byte(BinaryType::Primitive);
        Byte(BinaryType::Primitive);
        // Extra type information follows in member order: class name and library for the array,
        // then one primitive code for each of the two numbers.
        String("Achievement[]");
        Int32(library_);
        Byte(PrimitiveType::Int32);
        Byte(PrimitiveType::Int32);
      } else {
        ClassWithId(listIds_[i], firstList);
      }
      Reference(itemsIds_[i]);
      auto size = static_cast<std::int32_t>(list->size());
      Int32(size);
      Int32(size);  // _version: one change per append
    }
  }

  void WriteItems(const AchievementList& list, std::int32_t id) {
    auto capacity = static_cast<std::size_t>(ListCapacity(list.size()));
    Byte(RecordType::BinaryArray);
    Int32(id);
    Byte(0);  // single-dimension
    Int32(1);
    Int32(static_cast<std::int32_t>(capacity));
    Byte(BinaryType::Class);
    String("Achievement");
    Int32(library_);
    // Slots past the end count as null, so null entries at the end of the list join the padding in
    // one run.
    auto isNull = [&](std::size_t slot) { return slot >= list.size() || !list[slot]; };
    for (std::size_t slot = 0; slot < capacity;) {
      if (!isNull(slot)) {
        // BinaryFormatter draws an id for every element, known or not.
        std::int32_t drawn = nextId_++;
        nrbf::NodeIndex& known = identity_[list[slot].get()];
        // A repeated entry keeps its first id, and the id just drawn is dropped, leaving a gap.
        // With nextId_ at 10, the entries A, B, A are written as 10, 11, 10, and the next id is
        // 13.
        if (known == nrbf::kNoNode) {
          known = static_cast<nrbf::NodeIndex>(drawn);
          queue_.push_back(list[slot].get());
        }
        Reference(static_cast<std::int32_t>(known));
        ++slot;
        continue;
      }
      // Five entries with the last one null, in a capacity of 8, end in a single run of 4.
      std::size_t run = 1;
      while (slot + run < capacity && isNull(slot + run)) ++run;
      Nulls(run);
      slot += run;
    }
  }

  // The id was settled in WriteItems, so an entry must have been queued there before it is written
  // here.
  void WriteEntry(const Achievement& a, bool first) {
    auto id = static_cast<std::int32_t>(identity_[&a]);
    if (first) {
      firstEntry_ = id;
      ClassHead(RecordType::ClassWithMembersAndTypes, id, "Achievement", schema::kAchievement.size());
      for (const auto& f : schema::kAchievement) String(f.name);
      schema::ForEachField<schema::kAchievement>(
          [&](std::size_t, auto member) { Byte(Code(member) == 0 ? BinaryType::String : BinaryType::Primitive); });
      // Strings, whose code is 0, take no extra type information; a byte for them here would shift
      // everything after it.
      schema::ForEachField<schema::kAchievement>([&](std::size_t, auto member) {
        if (Code(member) != 0) Byte(Code(member));
      });
      Int32(library_);
    } else {
      ClassWithId(id, firstEntry_);
    }
    schema::ForEachField<schema::kAchievement>([&](std::size_t, auto member) { Value(a.*member); });
  }

  // Only the type of the member pointer matters; the Achievement in the decltype is never
  // constructed.
  template <class Member>
  static constexpr std::uint8_t Code(Member member) {
    return schema::PrimitiveCodeOf<std::remove_cvref_t<decltype(Achievement{}.*member)>>();
  }

  void Value(std::int32_t v) { Int32(v); }
  void Value(float v) { Single(v); }
  void Value(bool v) { Byte(v ? 1 : 0); }
  // Missing text becomes a null, while empty text is still a string record. Each string draws its
  // own id, even when its characters equal an earlier one's.
  void Value(const std::optional<SmallString>& text) {
    if (!text) {
      Byte(RecordType::ObjectNull);
      return;
    }
    Byte(RecordType::BinaryObjectString);
    Int32(nextId_++);
    String(*text);
  }

  void ClassWithId(std::int32_t id, std::int32_t metadata) {
    Byte(RecordType::ClassWithId);
    Int32(id);
    Int32(metadata);
  }

  void Reference(std::int32_t id) {
    Byte(RecordType::MemberReference);
    Int32(id);
  }

  const GameAchievements& record_;
  Identity& identity_;
  std::int32_t nextId_ = 1;
  std::int32_t library_ = 0;
  std::int32_t firstEntry_ = 0;
  std::array<std::int32_t, kLists> listIds_{};
  std::array<std::int32_t, kLists> itemsIds_{};
  // Indexes into the schema's lists, not object ids.
  std::vector<std::size_t> arrays_;        // the lists whose element array is written, in order
  // Points into record_, which must stay alive and unchanged until Run returns.
  std::vector<const Achievement*> queue_;  // the entries, in the order first named
};

}  // namespace

std::vector<std::uint8_t> WriteAchievementsDirect(const GameAchievements& record) {
  // The table is kept per thread for its memory only; the writer's constructor resets it, so no id
  // carries over from an earlier file.
  thread_local Identity identity;
  std::vector<std::uint8_t> bytes = AchievementsWriter(record, identity).Run();
  if (bytes.size() > (1u << 20)) identity = Identity{};  // a huge record's table is handed back
  return bytes;
}

}  // namespace torre
