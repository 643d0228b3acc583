#pragma once
#include <vector>

#include "platform/content/FieldList.h"

/// Puts a group's targets back under it, in their recorded order, each time the stage shows
/// again (scripts move targets onto vehicles and the road during play).
class StageTarget : public sa::Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StageTarget";
  std::vector<sa::Ref<sa::GameObject>> targets;  ///< the children recorded on the first frame
  int len = 0;                                   ///< their number

  static void DescribeFields(sa::FieldList<StageTarget>&) {}
  void Start() override;
  void OnEnable() override;
};
