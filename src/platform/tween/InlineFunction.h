#pragma once
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace sa {

template <typename Signature, std::size_t Capacity = 48>
class InlineFunction;

/// A move-only callable stored inside the object: captures up to `Capacity` bytes live in an
/// inline buffer, so making, moving and calling one never touches the heap. A larger capture
/// does not compile; capture a pointer or a checked reference instead.
template <typename R, typename... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  /// An empty function.
  InlineFunction() = default;
  /// An empty function, written as nullptr.
  InlineFunction(std::nullptr_t) {}  // NOLINT: an empty callback reads naturally as nullptr

  /// Stores `callable` in the inline buffer.
  template <typename F, typename Stored = std::decay_t<F>,
            typename = std::enable_if_t<!std::is_same_v<Stored, InlineFunction> &&
                                        std::is_invocable_r_v<R, Stored&, Args...>>>
  InlineFunction(F&& callable) {  // NOLINT: implicit from a lambda, like std::function
    static_assert(sizeof(Stored) <= Capacity,
                  "callback capture is larger than the inline buffer: capture a pointer or a Ref instead");
    static_assert(alignof(Stored) <= alignof(std::max_align_t), "callback capture is over-aligned");
    static_assert(std::is_nothrow_move_constructible_v<Stored>, "callback captures must be nothrow movable");
    ::new (static_cast<void*>(storage)) Stored(std::forward<F>(callable));
    invoke = [](void* self, Args... args) -> R {
      return (*static_cast<Stored*>(self))(std::forward<Args>(args)...);
    };
    // Trivial captures (pointers, numbers, references) move by copying bytes and need no cleanup.
    if constexpr (!std::is_trivially_copyable_v<Stored> || !std::is_trivially_destructible_v<Stored>) {
      manage = [](void* self, void* destination) {
        Stored* stored = static_cast<Stored*>(self);
        if (destination) ::new (destination) Stored(std::move(*stored));
        stored->~Stored();
      };
    }
  }

  /// Takes `other`'s callable, leaving `other` empty.
  InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
  /// Destroys the held callable and takes `other`'s, leaving `other` empty.
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  /// Destroys the held callable.
  InlineFunction& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  /// Destroys the held callable.
  ~InlineFunction() { Reset(); }

  /// True when a callable is stored.
  explicit operator bool() const { return invoke != nullptr; }
  /// Calls the stored callable, which must be present.
  R operator()(Args... args) const {
    return invoke(const_cast<unsigned char*>(storage), std::forward<Args>(args)...);
  }
  /// Destroys the stored callable, leaving this empty.
  void Reset() {
    if (manage) manage(storage, nullptr);
    invoke = nullptr;
    manage = nullptr;
  }

 private:
  void TakeFrom(InlineFunction& other) {
    if (!other.invoke) return;
    if (other.manage)
      other.manage(other.storage, storage);
    else
      std::memcpy(storage, other.storage, Capacity);
    invoke = other.invoke;
    manage = other.manage;
    other.invoke = nullptr;
    other.manage = nullptr;
  }

  alignas(std::max_align_t) unsigned char storage[Capacity];
  R (*invoke)(void*, Args...) = nullptr;
  void (*manage)(void* self, void* destination) = nullptr;
};

}  // namespace sa
