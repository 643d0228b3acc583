#pragma once
#include <cstdint>
#include <string>

#include "core/FlowListener.h"
#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

/// The stage-cleared panel: shows the level, pays the reward (plain, or tripled through a
/// rewarded video), fills the new-agent gauge with an animated percentage, records the
/// progress, and leads to the next stage or to the new-agent panel. It sits on an active holder;
/// `defaultPanel` is the body shown while it is open. It listens to the game flow: a clear
/// opens it, every set-up and retry closes it.
class SuccessedPennel : public GenericSingletonClass<SuccessedPennel>, public FlowListener {
 public:
  static constexpr const char* TypeName = "SuccessedPennel";
  /// Where `cp` rests out of view, and where it slides to while the panel is up.
  static constexpr sa::Vec2 CpHidden{-200, -1353};
  static constexpr sa::Vec2 CpShown{200, -1353};

  sa::Ref<sa::GameObject> defaultPanel;      ///< the panel body; its images and texts fade together
  sa::Ref<sa::Image> blackPanel;             ///< full-screen black for the fade to the next stage
  sa::Ref<sa::Text> currentStage;            ///< the level number
  sa::Ref<sa::Text> complete;                ///< designer text
  sa::Ref<sa::Slider> gague;                 ///< the new-agent gauge, 0 to 1
  sa::Ref<sa::Text> percentage;              ///< the gauge as a whole percentage ("35%")
  sa::Ref<sa::Text> allSkin;                 ///< shown when every skin is owned
  sa::Ref<sa::Text> dieCount;                ///< designer text
  sa::Ref<sa::Text> getMoney;                ///< the reward; also the value paid
  sa::Ref<sa::Text> getTripleMoney;          ///< three times the reward
  sa::Ref<sa::GameObject> nextMissionBtn;    ///< the plain next control
  sa::Ref<sa::GameObject> nextRVMissionBtn;  ///< the rewarded-video control (triple money)
  bool isOpen = false;                       ///< the panel is up
  sa::Ref<sa::UiRect> cp;                    ///< slides in from the left while the panel is up
  std::int32_t bonusMoney = 0;               ///< extra reward collected during the stage; cleared on open
  sa::RoutineHandle gaugeRoutine;            ///< the running percentage update

  /// Designer fields: every reference above, by its name.
  static void DescribeFields(sa::FieldList<SuccessedPennel>& fields);
  /// Registers the panel, clears the body's alpha and wires the next and triple controls.
  void Awake() override;
  /// Opens on `Cleared`; closes on `SetUpStageChosen` and `RetryAimingEnded`.
  void OnFlow(const FlowNews& news) override;

  /// The reward of the stage just cleared: `bonusMoney`, 10 per life taken, 300 on a boss stage.
  static std::int32_t Reward(std::int32_t bonusMoney, std::int32_t totalDieCount, bool isBoss);
  /// The new-agent gauge's increment for clearing `level`: 0.35 up to level 3, then 0.15.
  static float GaugeIncrement(int level);
  /// `value` as a whole percentage, halves to even: 0.35 → "35%".
  static std::string PercentText(float value);

  /// Opens the panel: pays nothing yet, fills the gauge, stores the progress.
  void Open();
  /// Closes it at once.
  void Close();
  /// Fades to black and moves to the next stage.
  void Next();
  /// Adds `amount` to the stage's bonus, paid with the reward when the panel opens.
  void AddBonusMoney(std::int32_t amount) { bonusMoney += amount; }
  /// Credits the reward shown in `getMoney`.
  void GetMoney();
  /// Credits three times the reward shown in `getMoney`.
  void GetTripleMoney();
  /// True while the panel is up.
  bool IsOpen() const { return isOpen; }
  /// At the end of the gauge animation: the new-agent panel when the gauge is full and some
  /// skin is still to be had, else the plain next control.
  void OnNewAgent();
  /// Shows the rewarded-video control, growing in after 0.5 s and then pulsing.
  void RvNextButtonOn();
  /// Fades every image and text below `root` (not `root` itself) to `alpha` over 0.7 s.
  void AllChildAlpha(sa::GameObject* root, float alpha);
  /// Every frame: the percentage text from the gauge's current value.
  sa::Routine UpdateGagueText();

 private:
  void StartGauge(float target);
  void WritePercentage();
  std::int32_t ShownReward() const;
};
