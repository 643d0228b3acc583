#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/time/Time.h"

namespace sa {
namespace {
constexpr double ClockTolerance = 1e-6;
}

RoutineScheduler::RoutineScheduler(World& world, const Time& time) : world(world), time(time) {
  world.AddListener(*this);
}

RoutineScheduler::~RoutineScheduler() {
  world.RemoveListener(*this);
  for (Entry& entry : entries) {
    if (entry.inUse) entry.coroutine.destroy();
  }
}

void RoutineScheduler::Anchor(Entry& entry) {
  // Waits arrive relative; turn them into absolute clock values of the clock they wait on.
  auto& promise = entry.coroutine.promise();
  switch (promise.waitKind) {
    case WaitKind::NextFrame:
      promise.wakeAt = static_cast<double>(time.FrameCount());
      break;
    // Waits are given in float seconds; the tolerance keeps 0.3f from missing a 0.3 s clock.
    case WaitKind::GameSeconds:
      promise.wakeAt += time.GameTime() - ClockTolerance;
      break;
    case WaitKind::RealSeconds:
      promise.wakeAt += time.RealtimeSinceStartup() - ClockTolerance;
      break;
    case WaitKind::NextFixedStep:
      promise.wakeAt = static_cast<double>(time.FixedStepCount());
      break;
    case WaitKind::Condition:
      break;
  }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  SA_ASSERT(owner.IsActiveAndEnabled(),
            "routine: " + owner.ObjectPath() + ": a routine's owner must be active and enabled");
  if (!owner.IsActiveAndEnabled()) return {};
  std::uint32_t index;
  if (!freeList.empty()) {
    index = freeList.back();
    freeList.pop_back();
  } else {
    index = static_cast<std::uint32_t>(entries.size());
    entries.push_back({});
    // Every slot may come back to the free list at once; room for all of them now keeps the
    // frame that retires routines from allocating.
    if (freeList.capacity() < entries.capacity()) freeList.reserve(entries.capacity());
  }
  Entry& entry = entries[index];
  entry.coroutine = routine.Release();
  entry.owner = &owner;
  entry.inUse = true;
  ++owner.runningRoutines;
  ++running;
  order.push_back(index);
  const RoutineHandle handle{index, entry.generation};
  ResumeEntry(index);
  return handle;
}

void RoutineScheduler::ResumeEntry(std::uint32_t index) {
  entries[index].resuming = true;
  ++resumeDepth;
  entries[index].coroutine.resume();
  --resumeDepth;
  // The entry vector may have grown while the routine ran; index again.
  Entry& entry = entries[index];
  entry.resuming = false;
  if (entry.stopPending || entry.coroutine.done())
    Finish(index);
  else
    Anchor(entry);
}

void RoutineScheduler::Finish(std::uint32_t index) {
  Entry& entry = entries[index];
  if (!entry.inUse) return;
  if (entry.resuming) {
    // Destroying a coroutine frame that is executing is undefined: finish once it suspends.
    entry.stopPending = true;
    return;
  }
  entry.stopPending = false;
  entry.inUse = false;
  if (entry.owner) --entry.owner->runningRoutines;
  entry.owner = nullptr;
  const Routine::Handle coroutine = entry.coroutine;
  entry.coroutine = {};
  entry.generation = entry.generation + 1 == 0 ? 1 : entry.generation + 1;
  ++finishedInOrder;
  --running;
  coroutine.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (IsRunning(handle)) Finish(handle.index);
}

void RoutineScheduler::StopAll(Component& owner) {
  if (owner.runningRoutines == 0) return;
  for (std::uint32_t index : order) {
    if (entries[index].inUse && entries[index].owner == &owner) Finish(index);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return handle.index < entries.size() && entries[handle.index].inUse &&
         entries[handle.index].generation == handle.generation;
}

void RoutineScheduler::OnComponentDisabled(Component& component) { StopAll(component); }
void RoutineScheduler::OnComponentDestroyed(Component& component) { StopAll(component); }

void RoutineScheduler::OnFixedStep(const Time&) { ResumeDue(true); }
void RoutineScheduler::OnAfterUpdate(const Time&) { ResumeDue(false); }

void RoutineScheduler::ResumeDue(bool fixedStepPhase) {
  const std::size_t count = order.size();  // routines started during the pass wait for the next
  const double frame = static_cast<double>(time.FrameCount());
  const double step = static_cast<double>(time.FixedStepCount());
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = order[i];
    Entry& entry = entries[index];
    if (!entry.inUse) continue;
    auto& promise = entry.coroutine.promise();
    bool due = false;
    switch (promise.waitKind) {
      case WaitKind::NextFrame:
        due = !fixedStepPhase && frame > promise.wakeAt;
        break;
      case WaitKind::GameSeconds:
        due = !fixedStepPhase && time.GameTime() >= promise.wakeAt;
        break;
      case WaitKind::RealSeconds:
        due = !fixedStepPhase && time.RealtimeSinceStartup() >= promise.wakeAt;
        break;
      case WaitKind::NextFixedStep:
        due = fixedStepPhase && step > promise.wakeAt;
        break;
      case WaitKind::Condition:
        due = !fixedStepPhase && (*promise.condition)();
        break;
    }
    if (!due) continue;
    if (entry.resuming) continue;  // a routine cannot resume itself from inside
    ResumeEntry(index);
  }
  // Drop finished entries from the order, keeping start order for the rest. Only then are
  // their slots reused, so no index ever stands twice in the order.
  if (resumeDepth == 0 && finishedInOrder > 0) {
    std::erase_if(order, [&](std::uint32_t index) {
      if (entries[index].inUse) return false;
      freeList.push_back(index);
      return true;
    });
    finishedInOrder = 0;
  }
}

}  // namespace sa
