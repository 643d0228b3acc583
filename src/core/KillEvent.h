#pragma once
#include <cstdint>
#include <span>

#include "platform/content/FieldList.h"

/// A stage's kill script: after every counted death it decides whether the phase is over and,
/// when it is, moves the agent on and arms the next group.
class KillEvent : public sa::Component {
 public:
  std::int32_t count = 0;                 ///< the phase number, 0 when the stage starts
  sa::Ref<sa::GameObject> defaultTarget;  ///< holder of the first group
  sa::Ref<sa::GameObject> onTarget1;      ///< group armed at the end of phase 0
  sa::Ref<sa::GameObject> onTarget2;      ///< group armed at the end of phase 1
  sa::Ref<sa::GameObject> onTarget3;      ///< a further group holder

  /// The kill script's shared designer fields; derived scripts call it first.
  template <typename T>
  static void DescribeKillFields(sa::FieldList<T>& fields) {
    fields.Add("defaultTarget", &T::defaultTarget)
        .Add("onTarget1", &T::onTarget1)
        .Add("onTarget2", &T::onTarget2)
        .Add("onTarget3", &T::onTarget3);
  }

  /// After every counted death while the stage has not failed.
  virtual void OnEvent() = 0;
  /// The group fields whose targets play each phase, in order: the group of phase 0 (the one
  /// the stage arms first), then every group this script arms. The content check wants each of
  /// them set inside the stage and holds `Stage::roundNumber` to their number; empty means the
  /// script does not say.
  virtual std::span<const char* const> PhaseGroups() const { return {}; }

  /// `PhaseGroups` of a script that plays only the first group.
  static constexpr const char* OneGroup[] = {"defaultTarget"};
  /// `PhaseGroups` of a script that arms `onTarget1` after the first group.
  static constexpr const char* TwoGroups[] = {"defaultTarget", "onTarget1"};
  /// `PhaseGroups` of a script that arms `onTarget1`, then `onTarget2`.
  static constexpr const char* ThreeGroups[] = {"defaultTarget", "onTarget1", "onTarget2"};

 protected:
  /// The phase number.
  std::int32_t Count() const { return count; }
  /// Sets the phase number; a value other than 0 first announces the phase's end with the
  /// index of the round marker it fills (`FlowStep::PhaseAdvanced`), then moves that index on.
  void SetCount(std::int32_t value);
  /// A deactivated stage starts again at phase 0.
  void OnDisable() override { count = 0; }
};
