#pragma once
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/input/PointerListener.h"

/// The game's touch handler: decides whether a finger may aim, starts the aiming phase when it
/// goes down, keeps the aiming slow motion while it is held and fires or cancels when it lifts.
/// Its state is shared by every instance.
class TouchEvents : public sa::Component, public sa::PointerListener {
 public:
  static constexpr const char* TypeName = "TouchEvents";

  static constexpr float AimingFixedDeltaTime = 0.01f;   ///< game seconds per physics step while aiming
  static constexpr float DefaultFixedDeltaTime = 0.02f;  ///< game seconds per physics step otherwise

  static inline sa::Vec2 fingerTouchPoint{0, 0};  ///< where the current touch went down, pixels
  static inline bool isTouchDown = false;         ///< an aiming touch is in progress
  static inline int touchFinger = 0;              ///< the finger of the current touch (its id)

  static void DescribeFields(sa::FieldList<TouchEvents>&) {}
  /// Subscribes to the finger events.
  void OnEnable() override;
  /// Unsubscribes from them.
  void OnDisable() override;

  /// True when some interface element lies under the primary pointer.
  static bool IsPointerOverUIObject();
  /// True when some interface element lies under `position` (logical pixels).
  static bool IsPointerOverUIObject(sa::Vec2 position);
  /// True when a touch may aim: state `Game` or `Menu`, no cleared panel, no shot in flight.
  static bool IsPlayMode();

  /// A finger touched: starts aiming where it went down unless that is on the interface or
  /// play refuses it.
  void HandleFingerDown(const sa::PointerEvent& finger);
  /// A finger is held: the stroke follows the touch's finger, and the slow motion fits the
  /// distance from the touch-down point.
  void HandleFingerSet(const sa::PointerEvent& finger);
  /// A finger lifted: ends aiming, then cancels when it lifted near the touch-down point or fires.
  void HandleFingerUp(const sa::PointerEvent& finger);

  void OnFingerDown(const sa::PointerEvent& event) override { HandleFingerDown(event); }
  void OnFingerSet(const sa::PointerEvent& event) override { HandleFingerSet(event); }
  void OnFingerUp(const sa::PointerEvent& event) override { HandleFingerUp(event); }
};
