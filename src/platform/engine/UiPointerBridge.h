#pragma once
#include "platform/input/PointerListener.h"
#include "platform/ui/UiSystem.h"

namespace sa {

/// Hands every finger event to the interface, so buttons and pointer-down handlers see the
/// same fingers game code does.
class UiPointerBridge final : public PointerListener {
 public:
  explicit UiPointerBridge(UiSystem& ui) : ui(ui) {}
  void OnFingerDown(const PointerEvent& e) override {
    ui.QueuePointer({e.fingerId, UiPointerPhase::Down, e.position});
  }
  void OnFingerSet(const PointerEvent& e) override {
    ui.QueuePointer({e.fingerId, UiPointerPhase::Held, e.position});
  }
  void OnFingerUp(const PointerEvent& e) override {
    ui.QueuePointer({e.fingerId, UiPointerPhase::Up, e.position});
  }

 private:
  UiSystem& ui;
};

}  // namespace sa
