#pragma once
#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"

/// The tutorial panels that hold time on levels 1 and 5.
class TutorialPanel : public GenericSingletonClass<TutorialPanel> {
 public:
  static constexpr const char* TypeName = "TutorialPanel";

  bool isPanelOpen = false;  ///< a tutorial panel is showing

  static void DescribeFields(sa::FieldList<TutorialPanel>&) {}
  void Awake() override { SingletonInitialize(); }
  /// Opens the panel of `level`, if it has one.
  void OnTutorial(int level) { (void)level; }
  /// Closes the open panel (a touch on the interface while it is open).
  void OffTutorial() {}
};
