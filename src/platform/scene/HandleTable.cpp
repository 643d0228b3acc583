#include "platform/scene/HandleTable.h"

#include "platform/base/Assert.h"

namespace sa {
namespace {

// NOTE: process-wide on purpose: references must be able to tell that their world is gone.
std::vector<HandleTable*>& Tables() {
  static std::vector<HandleTable*> tables;
  return tables;
}

}  // namespace

HandleTable::HandleTable() : id(static_cast<std::uint32_t>(Tables().size())) { Tables().push_back(this); }

HandleTable::~HandleTable() { Tables()[id] = nullptr; }

HandleTable* HandleTable::FromId(std::uint32_t tableId) {
  const auto& tables = Tables();
  return tableId < tables.size() ? tables[tableId] : nullptr;
}

void HandleTable::Insert(Object& object) {
  SA_ASSERT(object.table == nullptr, "object is already registered");
  std::uint32_t index;
  if (firstFree != UINT32_MAX) {
    index = firstFree;
    firstFree = slots[index].nextFree;
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.push_back({});
  }
  Slot& slot = slots[index];
  slot.object = &object;
  slot.nextFree = UINT32_MAX;
  object.table = this;
  object.handle = {index, slot.generation};
  ++live;
}

void HandleTable::Remove(Object& object) {
  SA_ASSERT(object.table == this && Get(object.handle) == &object, "object is not registered here");
  Slot& slot = slots[object.handle.index];
  slot.object = nullptr;
  // Generation 0 is never issued, so a default HandleId never matches a live slot.
  slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  slot.nextFree = firstFree;
  firstFree = object.handle.index;
  object.table = nullptr;
  --live;
}

}  // namespace sa
