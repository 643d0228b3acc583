#pragma once
#include <vector>

#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"
#include "ui/SkinButton.h"

/// The agent panel: the skin list, its buttons and the buy and use controls.
class AgentSkinPanel : public GenericSingletonClass<AgentSkinPanel> {
 public:
  static constexpr const char* TypeName = "AgentSkinPanel";

  std::vector<sa::Ref<SkinButton>> skins;  ///< one button per skin index

  static void DescribeFields(sa::FieldList<AgentSkinPanel>& fields) {
    fields.Add("skins", &AgentSkinPanel::skins);
  }
  void Awake() override { SingletonInitialize(); }

  /// The skin buttons, by skin index.
  const std::vector<sa::Ref<SkinButton>>& GetSkins() const { return skins; }
  /// Opens the panel (the menu's agents control).
  virtual void OpenPanel() {}
};
