#pragma once
#include "platform/content/FieldList.h"
#include "targets/People.h"

/// The plain bystander: stands where the stage puts it.
class PeopleController : public People {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "PeopleController";

  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<PeopleController>& fields) { DescribePeopleFields(fields); }
};
