#pragma once
#include "platform/content/FieldList.h"

/// A marker component with no fields and no behaviour of its own.
class Define : public sa::Component {
 public:
  static void DescribeFields(sa::FieldList<Define>&) {}
};
