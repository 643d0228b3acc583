#pragma once
#include "core/StartEvent.h"

/// The start scripts of the stages played from a vehicle on a scrolling road: they hold the road
/// strip in `rode` and put it back where it was built whenever the stage is switched off, so a
/// retry or a later visit scrolls from the start.
class RoadStartEvent : public StartEvent {
 public:
  sa::Ref<sa::GameObject> rode;  ///< the road strip, scrolled along its local X

  /// The road scripts' shared designer fields: the start fields, then `rode`.
  template <typename T>
  static void DescribeRoadFields(sa::FieldList<T>& fields) {
    DescribeStartFields(fields);
    fields.Add("rode", &T::rode);
  }

 protected:
  /// Stops the road and puts it back at local (0, 0, 0).
  void OnDisable() override;
};
