#pragma once
#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"

/// The new-agent panel that a full gauge opens after a cleared stage.
class NewAgentPanel : public GenericSingletonClass<NewAgentPanel> {
 public:
  static constexpr const char* TypeName = "NewAgentPanel";

  static void DescribeFields(sa::FieldList<NewAgentPanel>&) {}
  void Awake() override { SingletonInitialize(); }

  /// Opens the panel with a newly drawn agent.
  virtual void OpenPanel() {}
  /// True when every skin from `startSkinIndex` to the last is owned.
  virtual bool CheckAllHaveSkin(int startSkinIndex) {
    (void)startSkinIndex;
    return false;
  }
};
