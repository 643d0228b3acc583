#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Object.h"

namespace sa {

/// Issues index-plus-generation handles for live objects, so references can test whether
/// their target still exists. Freed slots are reused with a new generation.
class HandleTable {
 public:
  HandleTable();
  ~HandleTable();
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  /// The live table with this id, or nullptr once it is destroyed. Ids are never reused, so a
  /// reference that outlives its world (a static one, say) tests invalid instead of dangling.
  static HandleTable* FromId(std::uint32_t id);
  /// This table's process-unique id.
  std::uint32_t Id() const { return id; }

  /// Registers `object` and stores its handle in it.
  void Insert(Object& object);
  /// Unregisters `object`; every handle to it tests invalid from now on.
  void Remove(Object& object);
  /// The live object behind `id`, or nullptr when it was removed.
  Object* Get(HandleId id) const {
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  /// Number of live objects.
  std::size_t LiveCount() const { return live; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = UINT32_MAX;
  };
  std::vector<Slot> slots;
  std::uint32_t firstFree = UINT32_MAX;
  std::size_t live = 0;
  std::uint32_t id;
};

}  // namespace sa
