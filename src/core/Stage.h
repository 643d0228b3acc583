#pragma once
#include "platform/content/FieldList.h"
#include "platform/routine/Routine.h"
#include "targets/MonsterCarManager.h"

class StartEvent;
class KillEvent;
class EndEvent;

/// The root of one stage: names its scripts, its first target group and its designer values.
class Stage : public sa::Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "Stage";
  sa::Ref<StartEvent> startEvent;                ///< found on this object when enabled
  sa::Ref<KillEvent> killEvent;                  ///< found on this object when enabled
  sa::Ref<EndEvent> endEvent;                    ///< found on this object when enabled
  sa::Ref<sa::GameObject> target;                ///< holder of the first target group
  sa::Ref<MonsterCarManager> monsterCarManager;  ///< the stage's source of vehicles
  sa::Ref<sa::GameObject> road;                  ///< the moving-road holder of vehicle stages
  bool isCarStage = false;                       ///< the player rides a vehicle
  int roundNumber = 1;     ///< round markers the HUD shows (boss stages: health segments)
  bool isLanding = false;  ///< the player starts with the landing animation
  bool isBoss = false;     ///< a boss stage

  static void DescribeFields(sa::FieldList<Stage>& fields);
  void OnEnable() override;
  void OnDisable() override;
  /// Starts `CheckReturnTarget`.
  void StageStart();

 private:
  friend class StageManager;
  sa::Routine CheckReturnTarget();
};
