#pragma once
#include "core/KillEvent.h"

/// Kill script: for a new layout whose vantage points are designer fields: after the first group the agent
/// runs to `firstMovePosition` and turns to `firstMoveEndRotation`; with `isStageThree`, after the second it
/// runs to `secondMovePosiiton` and turns to `secondMoveEndRotation`.
class KillEvent60 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent60";
  bool isStageThree = false;                ///< whether a second phase follows, arming `onTarget2`
  sa::Vec3 firstMovePosition{0, 0, 0};      ///< where the agent runs after the first group, world units
  sa::Vec3 firstMoveEndRotation{0, 0, 0};   ///< the world Euler angles it then turns to, degrees
  sa::Vec3 secondMovePosiiton{0, 0, 0};     ///< the same after the second group
  sa::Vec3 secondMoveEndRotation{0, 0, 0};  ///< the world Euler angles it then turns to, degrees

  /// Designer fields: the groups of the base, `isStageThree` and the two moves.
  static void DescribeFields(sa::FieldList<KillEvent60>& fields) {
    DescribeKillFields(fields);
    fields.Add("isStageThree", &KillEvent60::isStageThree)
        .Add("firstMovePosition", &KillEvent60::firstMovePosition)
        .Add("firstMoveEndRotation", &KillEvent60::firstMoveEndRotation)
        .Add("secondMovePosiiton", &KillEvent60::secondMovePosiiton)
        .Add("secondMoveEndRotation", &KillEvent60::secondMoveEndRotation);
  }
  /// Phase 0 ends when every target of `defaultTarget` is dead, phase 1 when every target of `onTarget1` is.
  void OnEvent() override;
  /// Its phases play `defaultTarget` and `onTarget1`, then `onTarget2` with `isStageThree`.
  std::span<const char* const> PhaseGroups() const override;
  /// Authoring aid: the first move from the pose of the object tagged "Player" (local values).
  void GetFirstMove();
  /// Authoring aid: the second move from the agent's world pose.
  void GetSecondMove();

 private:
  /// Runs the agent to `position`, turns it to `angles` and arms `group`; the phase moves on at once.
  void MoveOn(const sa::Vec3& position, const sa::Vec3& angles, sa::Ref<sa::GameObject> KillEvent60::*group);
};
