#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sa {

/// Identifies one handler added to a `UiEvent`; 0 is never issued.
using UiHandlerId = std::uint32_t;

/// A list of handlers called in the order they were added. Made for interface events (clicks,
/// presses), not per-frame paths. A handler may add or remove handlers, its own included, while
/// the event runs: added ones are called from the next `Invoke`, removed ones are not called
/// again.
template <typename... Args>
class UiEvent {
 public:
  /// Handler signature.
  using Handler = std::function<void(Args...)>;

  /// Adds `handler`; the returned id removes it.
  UiHandlerId Add(Handler handler) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->handler = std::move(handler);
    entries.push_back(std::move(entry));
    return entries.back()->id;
  }
  /// Removes the handler with `id`; unknown ids are ignored.
  void Remove(UiHandlerId id) {
    for (auto& entry : entries) {
      if (entry->id == id) entry->removed = true;
    }
    Compact();
  }
  /// Removes every handler.
  void Clear() {
    for (auto& entry : entries) entry->removed = true;
    Compact();
  }
  /// True when at least one handler is registered.
  bool HasHandlers() const {
    return std::any_of(entries.begin(), entries.end(), [](const auto& entry) { return !entry->removed; });
  }
  /// Calls every handler with `args`.
  void Invoke(Args... args) {
    ++invoking;
    // Entries live behind pointers, so a handler that adds more cannot move the one running.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry* entry = entries[i].get();
      if (!entry->removed) entry->handler(args...);
    }
    --invoking;
    Compact();
  }

 private:
  struct Entry {
    UiHandlerId id = 0;
    bool removed = false;
    Handler handler;
  };
  void Compact() {
    if (invoking > 0) return;
    std::erase_if(entries, [](const auto& entry) { return entry->removed; });
  }

  std::vector<std::unique_ptr<Entry>> entries;
  UiHandlerId nextId = 1;
  int invoking = 0;
};

}  // namespace sa
