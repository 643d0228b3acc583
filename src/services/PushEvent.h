#pragma once
#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"

/// The in-game review prompt.
class PushEvent : public GenericSingletonClass<PushEvent> {
 public:
  static constexpr const char* TypeName = "PushEvent";

  static void DescribeFields(sa::FieldList<PushEvent>&) {}
  void Awake() override { SingletonInitialize(); }
  /// Asks for a store review.
  virtual void StoreReview() {}
};
