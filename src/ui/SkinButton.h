#pragma once
#include "platform/content/FieldList.h"
#include "platform/scene/Component.h"

/// One skin's button in the agent panel; its child 2 is the affordable mark.
class SkinButton : public sa::Component {
 public:
  static constexpr const char* TypeName = "SkinButton";

  static void DescribeFields(sa::FieldList<SkinButton>&) {}
};
