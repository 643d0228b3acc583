#pragma once
#include <string>

namespace sa {

/// The type a settings key holds. The numbers are stored in the settings file and never change.
enum class SettingsKind : int { Int = 1, Float = 2, String = 3 };

/// One stored value; only the field of `kind` is meaningful.
struct SettingsValue {
  SettingsKind kind = SettingsKind::Int;  ///< which field below holds the value
  int intValue = 0;                       ///< the value when `kind` is Int
  float floatValue = 0;                   ///< the value when `kind` is Float
  std::string textValue;                  ///< the value when `kind` is String
};

}  // namespace sa
