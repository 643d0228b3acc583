#pragma once
#include <cstdint>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"
#include "platform/time/EngineSystem.h"

namespace sa {

class Time;

/// Identifies a started routine; stays safe to use after the routine ends.
struct RoutineHandle {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
};

/// Runs routines on the frame loop. A routine runs at once until its first wait when started,
/// then resumes in the routine phase after `Update` (or right after a fixed step for
/// `NextFixedStep`). It stops when it returns, when its owner is disabled or destroyed, or
/// through `Stop`. Routines resume in the order they were started.
class RoutineScheduler : public EngineSystem, public WorldListener {
 public:
  RoutineScheduler(World& world, const Time& time);
  ~RoutineScheduler() override;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Starts `routine` owned by `owner`, which must be active and enabled; returns an invalid
  /// handle (and runs nothing) otherwise.
  RoutineHandle Start(Component& owner, Routine routine);
  /// Stops the routine if it is still running.
  void Stop(RoutineHandle handle);
  /// Stops every routine owned by `owner`.
  void StopAll(Component& owner);
  /// True while the routine has not ended or been stopped.
  bool IsRunning(RoutineHandle handle) const;
  /// Routines currently running.
  std::size_t RunningCount() const { return running; }

  void OnFixedStep(const Time& time) override;
  void OnAfterUpdate(const Time& time) override;
  void OnComponentDisabled(Component& component) override;
  void OnComponentDestroyed(Component& component) override;

 private:
  struct Entry {
    Routine::Handle coroutine;
    Component* owner = nullptr;
    std::uint32_t generation = 1;
    bool inUse = false;
    bool resuming = false;     ///< its coroutine is executing right now
    bool stopPending = false;  ///< stopped while executing: finish once it suspends
  };
  void ResumeEntry(std::uint32_t index);
  void Anchor(Entry& entry);
  void ResumeDue(bool fixedStepPhase);
  void Finish(std::uint32_t index);

  World& world;
  const Time& time;
  std::vector<Entry> entries;
  std::vector<std::uint32_t> order;     ///< indices in start order; finished ones are compacted out
  std::vector<std::uint32_t> freeList;  ///< slots no longer in `order`, safe to reuse
  std::size_t finishedInOrder = 0;      ///< finished slots still listed in `order`
  std::size_t running = 0;
  int resumeDepth = 0;
};

}  // namespace sa
