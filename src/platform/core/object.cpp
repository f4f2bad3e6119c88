/*
 * Gives every Object a slot in one shared table and resolves handles against it. The constructor
 * takes a freed slot or adds one, and the destructor raises the slot's generation before freeing
 * it. Resolve compares generations, so an old handle cannot reach a slot's next occupant.
 */
#include "platform/core/object.h"

#include <vector>

namespace platform {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// Slot 0 stays empty so a default handle never resolves.
struct ObjectTable {
  std::vector<Slot> slots = std::vector<Slot>(1);
  std::vector<std::uint32_t> freeSlots;
  std::size_t live = 0;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() {
  ObjectTable& table = Table();
  std::uint32_t index;
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.slots.size());
    table.slots.emplace_back();
  }
  table.slots[index].object = this;
  handle_ = {index, table.slots[index].generation};
  ++table.live;
}

// Runs after the derived destructors, so the handle still resolves during them. Example: {5, 1}
// dies, slot 5 moves to generation 2, and its next object gets {5, 2}; the old handle then yields
// nullptr.
Object::~Object() {
  ObjectTable& table = Table();
  Slot& slot = table.slots[handle_.index];
  slot.object = nullptr;
  ++slot.generation;
  table.freeSlots.push_back(handle_.index);
  --table.live;
}

Object* Object::Resolve(ObjectHandle handle) {
  const ObjectTable& table = Table();
  if (handle.index == 0 || handle.index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() {
  return Table().live;
}

}  // namespace platform
