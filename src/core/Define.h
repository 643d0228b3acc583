#pragma once
#include "platform/content/FieldList.h"

/// A marker component with no fields and no behaviour of its own.
class Define : public sa::Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "Define";
  static void DescribeFields(sa::FieldList<Define>&) {}
};
