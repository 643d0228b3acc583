#pragma once
#include "core/GameTypes.h"
#include "core/GenericSingletonClass.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"

/// The HUD: money label, fades, the aiming range circle and the failure panel.
class MainUiController : public GenericSingletonClass<MainUiController> {
 public:
  static constexpr const char* TypeName = "MainUiController";
  bool isFadeSuccessed = false;  ///< the last fade has finished

  static void DescribeFields(sa::FieldList<MainUiController>&) {}
  void Awake() override { SingletonInitialize(); }
  /// Writes the money as a decimal integer into the money label.
  void UpdateMoney() {}
  /// Closes the failure panel.
  void ResetPanel() {}
  /// Fades the screen to black `alpha`.
  void Fade(float alpha) { (void)alpha; }
  /// Opens a panel; the failure panel sets the state `Ui`.
  void PanelOpen(PanelType type) { (void)type; }
  /// Shows the aiming range circle at the pointer.
  virtual void OnRagne(sa::Vec2 position) { (void)position; }
  /// True while the follow dot is within the range circle (and sets the aiming slow motion).
  virtual bool IsDotInRange() { return false; }
  /// Hides the range circle.
  virtual void OffRange() {}
};
