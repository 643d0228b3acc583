#pragma once
#include <vector>

#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"

/// The holder whose children are the stage slots: child i is slot i, empty or holding its
/// stage as child 0.
class StageController : public GenericSingletonClass<StageController> {
 public:
  static constexpr const char* TypeName = "StageController";
  std::vector<sa::Ref<sa::GameObject>> stages;  ///< designer list; no code reads it

  static void DescribeFields(sa::FieldList<StageController>& fields) {
    fields.Add("stages", &StageController::stages);
  }
  void Awake() override { SingletonInitialize(); }
  /// Number of slots.
  int SlotCount() const { return static_cast<int>(GetGameObject().ChildCount()); }
  /// Writes the number of slots to the debug log.
  void GetCount() const;
};
