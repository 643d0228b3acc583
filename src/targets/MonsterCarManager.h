#pragma once
#include "platform/content/FieldList.h"

/// A stage's source of vehicles for the targets, bystanders and props that ride.
class MonsterCarManager : public sa::Component {
 public:
  static void DescribeFields(sa::FieldList<MonsterCarManager>&) {}
};
