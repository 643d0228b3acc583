#pragma once
#include "platform/content/FieldList.h"

/// Hides an object when a target dies in a fire.
class DieEventHandler : public sa::Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "DieEventHandler";
  sa::Ref<sa::GameObject> offObject;  ///< the object to hide, or none

  static void DescribeFields(sa::FieldList<DieEventHandler>& fields) {
    fields.Add("offObject", &DieEventHandler::offObject);
  }
  /// Deactivates `offObject` when it is set.
  void OnEvent() {
    if (sa::GameObject* object = offObject.Get()) object->SetActive(false);
  }
};
