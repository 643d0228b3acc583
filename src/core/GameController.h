#pragma once
#include <cstdint>

#include "core/GameTypes.h"
#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"
#include "platform/routine/RoutineScheduler.h"

/// The small global state every subsystem consults: the game state, the UI type, money, the
/// new-agent gauge, the designer's pass switch and the haptic pulse.
class GameController : public GenericSingletonClass<GameController> {
 public:
  static constexpr const char* TypeName = "GameController";

  PlayerState state = PlayerState::Game;  ///< the shared game state
  UiType uiType = UiType::Default;        ///< `NextStage` while the cleared panel is open
  std::int32_t money = 0;                 ///< money shown and spent; `Progress::Money` but in a roll-up
  sa::RoutineHandle moneyRoutine;         ///< the label routine of the last `AddMoney`
  float newAgentGague = 0.25f;            ///< the new-agent gauge; 1 or more is full
  bool pass = false;                      ///< the designer's pass switch (shortens every stage's end)

  static void DescribeFields(sa::FieldList<GameController>& fields) {
    fields.Add("pass", &GameController::pass);
  }
  void Awake() override;
  void Start() override;

  std::int32_t Money() const { return money; }
  /// Sets the money without storing it or refreshing the label.
  void SetMoney(std::int32_t value) { money = value; }
  /// Credits (or debits) money: stored and flushed at once, then the label rolls up over 0.5 s.
  void AddMoney(std::int32_t amount);
  /// One haptic pulse, unless the player switched haptics off.
  void HpaTic(HapticPattern pattern);

 private:
  sa::Routine UpdateMoney();
};
