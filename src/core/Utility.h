#pragma once
#include "platform/routine/Routine.h"

/// The named time scales and speeds every subsystem shares, the full time reset and the gradual
/// slow-down.
class Utility {
 public:
  static constexpr float slowTimeScale = 0.3f;             ///< aiming outside the range circle
  static constexpr float directSlowTimeScale = 0.6f;       ///< aiming inside the range circle
  static constexpr float LastFireSlowTimeScale = 0.7f;     ///< the shot that can end the stage
  static constexpr float MonsterDieTimeScale = 0.75f;      ///< the last target dies
  static constexpr float InteractionTimeScale = 0.75f;     ///< the last kill came from a prop
  static constexpr float JumpSlowTimeSclae = 0.75f;        ///< the window jump
  static constexpr float fireTimeScale = 1.0f;             ///< an ordinary shot
  static constexpr float DefualtTimeScale = 1.0f;          ///< normal play
  static constexpr float bulletSpeed = 10.0f;              ///< units per second along a flight path
  static constexpr float monsterAttackDeleySpeed = 0.03f;  ///< attack-warning gauge fill speed
  static constexpr float bossAttackDeleySpeed = 0.03f;     ///< boss gauge fill speed
  static constexpr float roadSpeed = 7.0f;                 ///< the moving road, units per second

  /// Time scale 1, fixed step 0.02 s, tween time scale 1.
  static void TimeReset();
  /// Sets the game's time scale.
  static void SetTimeScale(float scale);
  /// Routine: lowers the time scale by 0.05 a frame until it is below 0.3, then sets 0.3.
  static sa::Routine StartSlowTime();
  /// True when `value` is greater than 0.
  static bool GetIntToBoolean(int value) { return value > 0; }
  /// 1 for true, 0 for false.
  static int GetBoolToInt(bool value) { return value ? 1 : 0; }
};
