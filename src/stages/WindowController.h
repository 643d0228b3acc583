#pragma once
#include "platform/content/FieldList.h"
#include "stages/Interaction.h"

/// A breakable window pane: a prop the stroke passes through without aiming at it.
class WindowController : public Interaction {
 public:
  static constexpr const char* TypeName = "WindowController";

  static void DescribeFields(sa::FieldList<WindowController>& fields) { DescribeOutLineFields(fields); }
};
