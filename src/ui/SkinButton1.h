#pragma once
#include "platform/content/FieldList.h"
#include "platform/scene/Component.h"

/// A marker component of the skin list with no fields and no behaviour of its own.
class SkinButton1 : public sa::Component {
 public:
  static constexpr const char* TypeName = "SkinButton1";

  /// No designer fields.
  static void DescribeFields(sa::FieldList<SkinButton1>&) {}
};
