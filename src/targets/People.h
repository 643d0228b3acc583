#pragma once
#include "aiming/OutLineChanger.h"

/// A bystander, whose death fails the stage.
class People : public OutLineChanger {
 public:
  bool isRdie = false;  ///< rides a vehicle when its group is armed

  static void DescribeFields(sa::FieldList<People>& fields) {
    DescribeOutLineFields(fields);
    fields.Add("isRdie", &People::isRdie);
  }
  /// Boards its vehicle.
  virtual void Ride() {}
};
