#pragma once
#include <cstdint>

namespace sa {

/// A checked handle to one source of an `AudioDevice` (slot index plus generation). It tests
/// invalid through `AudioDevice::IsValid` once the source is destroyed, even after the slot is reused.
struct AudioSourceId {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;

  /// True when the id was ever issued; whether its source still lives is the device's answer.
  bool IsSet() const { return index != UINT32_MAX; }
  friend bool operator==(const AudioSourceId&, const AudioSourceId&) = default;
};

}  // namespace sa
