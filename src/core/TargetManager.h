#pragma once
#include <cstdint>
#include <vector>

#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"

/// Counts what is left to kill in the running stage and what was killed, arms target groups
/// and remembers the last thing killed for the victory camera.
class TargetManager : public GenericSingletonClass<TargetManager> {
 public:
  static constexpr const char* TypeName = "TargetManager";

  std::int32_t targetCount = 0;               ///< lives still to be taken in the stage
  std::int32_t dieCount = 0;                  ///< counted deaths of the current phase
  std::int32_t totalDieCount = 0;             ///< counted deaths of this attempt
  sa::Ref<sa::GameObject> lastDeadTarget;     ///< the last target or bystander a bullet killed
  sa::Ref<sa::GameObject> interactionTarget;  ///< the last prop set off, or a fire-death's look-at point

  static void DescribeFields(sa::FieldList<TargetManager>&) {}
  void Awake() override { SingletonInitialize(); }

  /// One more life to take (every target adds one per life when enabled).
  void AddTarget() { ++targetCount; }
  /// One life taken: one life fewer to take, one more death in the phase and in the attempt.
  void Death();
  /// What a counted death that leaves no life to take goes on to, in this order: the last-kill
  /// slow motion, the victory camera and the stage's victory. `lastKill`, when given, is
  /// recorded as the last dead target first, so the camera frames that kill and not the one
  /// before it. Does nothing while a life is left.
  void CheckVictory(sa::GameObject* lastKill = nullptr);
  /// Arms the targets, props and bystanders that are direct children of `group`, then returns
  /// play to normal (state `Game`, time scale 1, no last target, the agent idle).
  void OnTarget(sa::GameObject& group);
  /// How many members `group` had when it was last armed in this attempt, or -1 when it was not.
  /// A riding target or prop is seated in its car as it is armed and a dead rider is left on the
  /// road, so the group's children alone undercount it.
  int ArmedSize(const sa::GameObject& group) const;
  /// Ends a phase: `dieCount` back to 0.
  void ResetDieCount() { dieCount = 0; }
  std::int32_t GetCount() const { return targetCount; }
  std::int32_t GetDieCount() const { return dieCount; }
  /// The three counters back to 0.
  void CountReset();
  /// True when no life is left to take.
  bool IsClear() const { return targetCount == 0; }
  /// The prop that was set off when there is one, else the last dead target.
  sa::GameObject* GetLastTarget() const;

 private:
  void RememberArmed(const sa::GameObject& group, int size);

  struct ArmedGroup {
    const sa::GameObject* group;
    int size;
  };
  std::vector<ArmedGroup> armedGroups;  ///< the groups armed in this attempt and their sizes then
};
