#pragma once
#include "platform/content/FieldList.h"
#include "stages/Interaction.h"

/// An explosive drum that blows up where it stands; it may count as a living target.
class BoomDrumcan : public Interaction {
 public:
  static constexpr const char* TypeName = "BoomDrumcan";

  bool isMonster = false;  ///< the drum counts as a living target of the stage

  static void DescribeFields(sa::FieldList<BoomDrumcan>& fields) {
    DescribeOutLineFields(fields);
    fields.Add("isMonster", &BoomDrumcan::isMonster);
  }
};
