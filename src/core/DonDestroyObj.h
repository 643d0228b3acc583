#pragma once
#include "platform/content/FieldList.h"
#include "platform/scene/GameObject.h"

/// Keeps its object across scene loads.
class DonDestroyObj : public sa::Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "DonDestroyObj";
  static void DescribeFields(sa::FieldList<DonDestroyObj>&) {}
  void Awake() override {
    sa::GameObject* root = &GetGameObject();
    while (root->Parent()) root = root->Parent();
    root->SetDontDestroyOnLoad(true);
  }
};
