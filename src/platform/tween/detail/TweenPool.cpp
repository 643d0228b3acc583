#include "platform/tween/detail/TweenPool.h"

#include "platform/base/Assert.h"

namespace sa::detail {

TweenPool::TweenPool() = default;
TweenPool::~TweenPool() = default;

void TweenPool::AddPage() {
  const std::uint32_t first = Capacity();
  pages.push_back(std::make_unique<Page>());
  keys.resize(Capacity(), nullptr);
  freeList.reserve(Capacity());
  // Pushed in reverse so the lowest index comes out first and new tweens sit in memory order.
  for (std::uint32_t i = PageSize; i > 0; --i) freeList.push_back(first + i - 1);
}

std::uint32_t TweenPool::Allocate() {
  if (freeList.empty()) AddPage();
  const std::uint32_t index = freeList.back();
  freeList.pop_back();
  TweenCore& core = Core(index);
  const std::uint32_t generation = core.generation;
  core = TweenCore{};
  core.generation = generation;
  core.state = SlotState::Live;
  // The callbacks were dropped at release; only the plain fields need their defaults back.
  Links(index) = SequenceLinks{};
  TweenExtra& extra = Extra(index);
  extra.up = Vec3(0, 1, 0);
  extra.lookAhead = 0;
  extra.shape = 0;
  extra.count = 0;
  extra.pathType = PathType::Linear;
  return index;
}

void TweenPool::Release(std::uint32_t index) {
  TweenCore& core = Core(index);
  SA_ASSERT(core.state == SlotState::Killed, "only a killed tween is released");
  core.state = SlotState::Free;
  keys[index] = nullptr;
  TweenExtra& extra = Extra(index);
  extra.onComplete.Reset();
  extra.onUpdate.Reset();
  extra.getter.Reset();
  extra.setter.Reset();
  extra.path.Clear();
  extra.pathPoints.clear();
  freeList.push_back(index);
}

}  // namespace sa::detail
