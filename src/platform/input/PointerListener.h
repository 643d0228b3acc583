#pragma once
#include "platform/input/PointerEvent.h"

namespace sa {

/// Receives finger events during the input phase of the frame, on the main thread. Override
/// what you need. Register with `Input::AddListener` (for a component: in `OnEnable`, and
/// remove in `OnDisable`).
class PointerListener {
 public:
  virtual ~PointerListener() = default;
  /// A finger touched.
  virtual void OnFingerDown(const PointerEvent& event) { (void)event; }
  /// A finger is still down (every frame, its first frame included).
  virtual void OnFingerSet(const PointerEvent& event) { (void)event; }
  /// A finger lifted.
  virtual void OnFingerUp(const PointerEvent& event) { (void)event; }
};

}  // namespace sa
