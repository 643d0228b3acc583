#pragma once
// Internal to the tween engine: the pooled tween slots.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/detail/TweenSlot.h"

namespace sa::detail {

/// Tween slots in fixed pages, so a slot never moves while callbacks create more tweens (a
/// reference to a slot stays good across any callback). Freed slots are reused, newest first;
/// pages are only added, never removed, so a warm pool allocates nothing.
class TweenPool {
 public:
  static constexpr std::uint32_t PageSize = 256;

  TweenPool();
  ~TweenPool();
  TweenPool(const TweenPool&) = delete;
  TweenPool& operator=(const TweenPool&) = delete;

  /// Takes a free slot (adding a page when none is left), reset to defaults and live.
  std::uint32_t Allocate();
  /// Returns a killed slot to the free list, dropping its callbacks and keeping its storage.
  void Release(std::uint32_t index);

  TweenCore& Core(std::uint32_t index) { return pages[index / PageSize]->core[index % PageSize]; }
  const TweenCore& Core(std::uint32_t index) const { return pages[index / PageSize]->core[index % PageSize]; }
  TweenExtra& Extra(std::uint32_t index) { return pages[index / PageSize]->extra[index % PageSize]; }
  const TweenExtra& Extra(std::uint32_t index) const {
    return pages[index / PageSize]->extra[index % PageSize];
  }
  /// Sequence links, apart from the extras so a sequence walks its items through dense memory.
  SequenceLinks& Links(std::uint32_t index) { return pages[index / PageSize]->links[index % PageSize]; }
  const SequenceLinks& Links(std::uint32_t index) const {
    return pages[index / PageSize]->links[index % PageSize];
  }

  /// Kill-by-target key of every slot (nullptr for free and killed ones), scanned densely.
  const void* Key(std::uint32_t index) const { return keys[index]; }
  void SetKey(std::uint32_t index, const void* key) { keys[index] = key; }

  /// Number of slots, free or not.
  std::uint32_t Capacity() const { return static_cast<std::uint32_t>(pages.size()) * PageSize; }
  /// Number of slots not free (live or killed and awaiting release).
  std::uint32_t InUse() const { return Capacity() - static_cast<std::uint32_t>(freeList.size()); }

  /// True when `index` and `generation` name a live tween.
  bool IsLive(std::uint32_t index, std::uint32_t generation) const {
    if (index >= Capacity()) return false;
    const TweenCore& core = Core(index);
    return core.generation == generation && core.state == SlotState::Live;
  }

 private:
  struct Page {
    TweenCore core[PageSize];
    SequenceLinks links[PageSize];
    TweenExtra extra[PageSize];
  };
  void AddPage();

  std::vector<std::unique_ptr<Page>> pages;
  std::vector<std::uint32_t> freeList;
  std::vector<const void*> keys;
};

}  // namespace sa::detail
