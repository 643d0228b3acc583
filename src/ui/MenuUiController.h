#pragma once
#include "core/GameTypes.h"
#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

/// The title and the HUD's menu: start control, level number, round markers, corner button.
class MenuUiController : public GenericSingletonClass<MenuUiController> {
 public:
  static constexpr const char* TypeName = "MenuUiController";
  sa::Ref<sa::Slider> ink;  ///< the ink gauge of path drawing

  static void DescribeFields(sa::FieldList<MenuUiController>& fields) {
    fields.Add("ink", &MenuUiController::ink);
  }
  void Awake() override { SingletonInitialize(); }
  /// Shows the title, the start prompt and the menu buttons.
  void OnMenu() {}
  /// Hides them.
  void OffMenu() {}
  /// The first touch: starts the stage when the game waits in `Menu`.
  void EndMenu();
  /// Shows `count` round markers (boss stages: boss health).
  void SettingRound(int count) { (void)count; }
  /// Fills round marker `index`.
  void RoundClear(int index) { (void)index; }
  /// Hides round markers and boss health.
  void OffRound() {}
  /// Empties the round markers.
  void ResetRound() {}
  /// Shows the level number.
  void LevelUpdate() {}
  /// Sets what the corner button does.
  void ChangeSetting(SettingType type) { (void)type; }
};
