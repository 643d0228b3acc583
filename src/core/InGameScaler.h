#pragma once
#include "platform/content/FieldList.h"

/// Shrinks a chosen part of the interface on very tall screens (width / height below 0.5).
class InGameScaler : public sa::Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "InGameScaler";
  float iPhoneXScale = 0.9f;         ///< the scale used on tall screens
  static inline float scale = 1.0f;  ///< the scale last applied (nothing reads it)

  static void DescribeFields(sa::FieldList<InGameScaler>& fields) {
    fields.Add("iPhoneXScale", &InGameScaler::iPhoneXScale);
  }
  void Awake() override;
};
