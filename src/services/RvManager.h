#pragma once
#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"

/// Remembers what a rewarded video was started for and grants it when the reward arrives.
class RvManager : public GenericSingletonClass<RvManager> {
 public:
  static constexpr const char* TypeName = "RvManager";

  static void DescribeFields(sa::FieldList<RvManager>&) {}
  void Awake() override { SingletonInitialize(); }

  /// Shows a rewarded video for reward `id` (1 triple money, 2 new skin, 3 skip the stage).
  virtual void StartRV(int id) { (void)id; }
};
