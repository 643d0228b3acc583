#pragma once
#include <type_traits>

#include "platform/base/Assert.h"
#include "platform/scene/HandleTable.h"

namespace sa {

/// A checked, non-owning reference to a game object or component. Tests false once its target
/// is destroyed, or once its world is gone; never dangles. Cheap to copy (three integers).
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null reference reads naturally
  /// Refers to `target` (which must be registered), or is null for nullptr.
  Ref(T* target) {  // NOLINT: implicit from a pointer, like a pointer
    if (target && target->Table()) {
      table = target->Table()->Id();
      id = target->Handle();
    }
  }
  template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : table(other.table), id(other.id) {}  // NOLINT: upcast

  /// The target, or nullptr once it is destroyed.
  T* Get() const {
    const HandleTable* live = HandleTable::FromId(table);
    return live ? static_cast<T*>(live->Get(id)) : nullptr;
  }
  /// True while the target exists.
  bool IsValid() const { return Get() != nullptr; }
  explicit operator bool() const { return IsValid(); }
  /// The target, which must exist: dereferencing a reference whose target is gone is a
  /// programmer error (test the reference first).
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  /// Two references are equal when they were made from the same object (whether or not it lives).
  friend bool operator==(const Ref& a, const Ref& b) { return a.table == b.table && a.id == b.id; }

 private:
  template <typename U>
  friend class Ref;
  T* Checked() const {
    T* target = Get();
    SA_ASSERT(target != nullptr, "scene: a reference was dereferenced after its target was destroyed");
    return target;
  }
  std::uint32_t table = UINT32_MAX;
  HandleId id;
};

/// Narrows a reference to a derived type, null when the target is not a `T`.
template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace sa
