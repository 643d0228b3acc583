#pragma once
#include "platform/content/FieldList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

/// The game scene's loading overlay: its gauge fills in about 2 s, then it hides itself.
class LoadingUIController : public sa::Component {
 public:
  sa::Ref<sa::Slider> gague;  ///< the loading gauge

  static void DescribeFields(sa::FieldList<LoadingUIController>& fields) {
    fields.Add("gague", &LoadingUIController::gague);
  }
  void Awake() override;
};
