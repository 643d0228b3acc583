#pragma once
#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"

/// The stage-cleared panel: reward, gauge and the next control.
class SuccessedPennel : public GenericSingletonClass<SuccessedPennel> {
 public:
  static constexpr const char* TypeName = "SuccessedPennel";

  static void DescribeFields(sa::FieldList<SuccessedPennel>&) {}
  void Awake() override { SingletonInitialize(); }
  /// Opens the panel (pays the reward, stores progress).
  void Open() {}
  /// Closes it.
  void Close() {}
};
