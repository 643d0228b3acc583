#pragma once
#include <vector>

#include "platform/content/FieldList.h"

/// One hand's weapon: shows the model of the equipped skin among one model per skin number.
class WeaponController : public sa::Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "WeaponController";

  std::vector<sa::Ref<sa::GameObject>> skins;  ///< weapon models, indexed by skin number
  sa::Ref<sa::GameObject> currentSkin;         ///< the model shown now; empty before the first update

  /// Declares the designer fields: skins.
  static void DescribeFields(sa::FieldList<WeaponController>& fields) {
    fields.Add("skins", &WeaponController::skins);
  }

  /// Hides the model shown, then shows the model of the stored `Progress::UseSkin` (none when the
  /// list has no such entry).
  void UpdateSkin();
};
