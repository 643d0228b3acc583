/*
 * Keeps one process-wide list of lookup functions and calls through it. Announce and AnyFading ask
 * each lookup again on every call, so a listener that comes or goes with its scene needs no
 * sign-off here.
 */
#include "core/FlowListener.h"

#include <algorithm>
#include <array>

#include "platform/base/Assert.h"

namespace {

// Lookups only: the list outlives every scene and every engine a process makes.
std::array<FlowListeners::Entry, FlowListeners::Capacity> listeners{};
std::size_t listenerCount = 0;

}  // namespace

void FlowListeners::Set(std::span<const Entry> entries) {
  SA_ASSERT(entries.size() <= Capacity, "FlowListeners::Set: more listeners than the list holds");
  // Bounds the copy by itself: of 20 entries only the first 16 would be stored.
  listenerCount = std::min(entries.size(), Capacity);
  std::copy_n(entries.begin(), listenerCount, listeners.begin());
}

std::span<const FlowListeners::Entry> FlowListeners::Registered() {
  // A view of the list itself, so a later Set changes what it shows.
  return {listeners.data(), listenerCount};
}

void FlowListeners::Announce(const FlowNews& news) {
  for (std::size_t i = 0; i < listenerCount; ++i) {
    if (FlowListener* listener = listeners[i].lookup()) listener->OnFlow(news);
  }
}

bool FlowListeners::AnyFading() {
  for (std::size_t i = 0; i < listenerCount; ++i) {
    const FlowListener* listener = listeners[i].lookup();
    if (listener && listener->IsFading()) return true;
  }
  return false;
}
