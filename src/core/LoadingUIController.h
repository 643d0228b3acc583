#pragma once
#include "platform/content/FieldList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

/// The game scene's loading overlay: its gauge fills in 2 s of real time (whatever the time
/// scale), then it hides itself. It covers the title and takes the presses meant for it until then.
class LoadingUIController : public sa::Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "LoadingUIController";
  /// Real seconds before the gauge starts to fill.
  static constexpr float FirstPause = 0.5f;
  /// Real seconds from creation until the overlay hides: 0.5 + 0.5 fill + 0.2 + 0.6 fill + 0.2.
  static constexpr float ShownSeconds = 2.0f;

  sa::Ref<sa::Slider> gague;  ///< the loading gauge

  static void DescribeFields(sa::FieldList<LoadingUIController>& fields) {
    fields.Add("gague", &LoadingUIController::gague);
  }
  void Awake() override;
};
