#pragma once
#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"

/// The guide lines and hints of the first levels.
class TutorialManager : public GenericSingletonClass<TutorialManager> {
 public:
  static constexpr const char* TypeName = "TutorialManager";

  static void DescribeFields(sa::FieldList<TutorialManager>&) {}
  void Awake() override { SingletonInitialize(); }
  /// Shows the tutorial of `level`, if it has one.
  void PlayTutorial(int level) { (void)level; }
};
