#pragma once
#include <utility>
#include <vector>

#include "platform/base/Assert.h"

namespace sa {

/// The systems serving one world (the physics world, the audio system, the animation system,
/// the interface, …), found by their type. A system provides itself when it starts serving the
/// world and withdraws before it goes; a component reaches its system through
/// `GetWorld().Services()`, so no module keeps a table of worlds of its own. Not owning: each
/// service outlives its entry. At most one service of a type per world.
class WorldServices {
 public:
  /// Makes `service` the world's `T`; the world must have none yet.
  template <typename T>
  void Provide(T& service) {
    SA_ASSERT(Find<T>() == nullptr, "scene: the world already has a service of this type");
    entries.emplace_back(Key<T>(), &service);
  }
  /// Withdraws `service` if it is the world's `T`; anything else is left alone.
  template <typename T>
  void Withdraw(const T& service) {
    std::erase_if(entries,
                  [&](const Entry& entry) { return entry.first == Key<T>() && entry.second == &service; });
  }
  /// The world's `T`, or nullptr while none is provided.
  template <typename T>
  T* Find() const {
    for (const auto& [key, service] : entries) {
      if (key == Key<T>()) return static_cast<T*>(service);
    }
    return nullptr;
  }

 private:
  using TypeKey = const void*;
  using Entry = std::pair<TypeKey, void*>;
  // One address per type: cheaper to compare than type names, and no RTTI needed.
  template <typename T>
  static TypeKey Key() {
    static const char tag = 0;
    return &tag;
  }
  std::vector<Entry> entries;
};

}  // namespace sa
