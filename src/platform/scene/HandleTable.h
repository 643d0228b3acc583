#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Object.h"

namespace sa {

/// Issues index-plus-generation handles for live objects, so references can test whether
/// their target still exists. Freed slots are reused with a new generation.
class HandleTable {
 public:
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
};

}  // namespace sa
