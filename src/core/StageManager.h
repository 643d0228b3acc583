#pragma once
#include <cstdint>
#include <string>

#include "core/DontDestoryGenericSingletonClass.h"
#include "core/FailCause.h"
#include "core/FlowListener.h"
#include "core/Stage.h"
#include "core/StageFlow.h"
#include "platform/content/FieldList.h"
#include "platform/routine/Routine.h"

/// The player's place in the sequence of stages: sets a stage up, starts it on the first touch,
/// decides when it is cleared, resets it on retry and moves on to the next.
class StageManager : public DontDestoryGenericSingletonClass<StageManager>, public StageFlow {
 public:
  static constexpr const char* TypeName = "StageManager";

  std::int32_t currentStageNumber = 0;  ///< the slot index
  std::int32_t totalStageNumber = 1;    ///< the level number shown; only grows
  std::int32_t round = 0;               ///< index of the next round marker to fill
  bool currentStageFailed = false;      ///< the player or a hostage died; blocks the clear
  FailCause failCause;                  ///< why the attempt failed (the first cause); cleared with the flag
  sa::Ref<sa::GameObject> brain;        ///< the camera brain's object (designer reference)
  sa::Ref<Stage> currentStage;          ///< the stage being played

  static void DescribeFields(sa::FieldList<StageManager>& fields) {
    fields.Add("brain", &StageManager::brain);
  }
  void Awake() override;
  void Start() override;

  Stage* CurrentStage() const { return currentStage.Get(); }
  void SetCurrentStage(Stage* stage) { currentStage = stage; }

  /// Resource path of the stage template of `slot`: "{first}~{last}/{stage}".
  static std::string StagePath(int slot);

  std::int32_t Level() const override { return totalStageNumber; }
  bool IsBossStage() const override;
  std::int32_t RoundNumber() const override;

  /// The first touch in `Menu`: hides the title, shows the rounds and, 0.01 s later, runs the
  /// start script and arms the first group.
  void StageStart() override;
  /// The attempt is lost for `cause`: marks the stage failed, logs why (once per attempt, the
  /// first cause) and announces the failure with that cause (the failure panel opens).
  void StageFailed(FailCause cause);
  /// After every counted death: the kill script, unless the stage failed.
  void KillEvent();
  /// When the stage is clear, starts the victory animation. Returns whether it was clear.
  bool IsVictory();
  /// Runs the end script when there is one (true), or tells the caller to go on (false).
  bool IsEndEvent();
  /// Once the stage is clear, resets time and announces the clear (the cleared panel opens).
  void CheckNextStage();
  /// Moves to the next slot (after the last, a random one of 10 to 15) and sets it up.
  void EndStage() override;
  /// Resets the stage by deactivating and reactivating it, then waits in `Menu`.
  void ReTry() override;
  /// Slot 0 is played next (nothing is stored).
  void BackToFirstSlot() override { currentStageNumber = 0; }
  /// Goes back one slot (nothing on slot 0); stores nothing.
  void PrevStage();
  /// Waits for the last fade, then moves to the next stage.
  void CheckFadeSuccessed();

 private:
  void OnStage();
  bool IsClear();
  void NextStageSetting() { OnStage(); }
  /// Tells the flow's listeners that `step` is reached, with the level and stage in play.
  void Announce(FlowStep step, const FailCause* cause = nullptr) const;
  sa::GameObject* Slot(int index) const;
  int SlotCount() const;
  /// Brings stored slot numbers that are past the last slot, negative or absurd back in range.
  void ClampStoredNumbers();
  sa::Routine AdsLoad();
  sa::Routine StartCheckFadeSuccessed();
};
