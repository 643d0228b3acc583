#pragma once
#include "platform/base/Math.h"
#include "platform/tween/TweenHandle.h"

namespace sa {
class Component;
class Slider;
class UiGraphic;
class UiRect;
}  // namespace sa

/// The interface tweens the HUD and the panels share. Each tween is known by the element it
/// animates (kill it with `Kill`) and holds while that element's object is inactive. Durations
/// are seconds of game time unless the caller asks for real time; the ease is the engine's
/// default (out-quad) unless the caller sets one.
class UiTween {
 public:
  /// The colour alpha of `graphic` to `alpha` in [0, 1]: for plain full-screen fades.
  static sa::TweenHandle Fade(sa::UiGraphic& graphic, float alpha, float duration);
  /// The group alpha of `rect` to `alpha` in [0, 1]: fades an element with everything drawn
  /// below it and keeps the designer's colours.
  static sa::TweenHandle FadeGroup(sa::UiRect& rect, float alpha, float duration);
  /// The anchored position of `rect` to `position` (parent units).
  static sa::TweenHandle Move(sa::UiRect& rect, sa::Vec2 position, float duration);
  /// Only the anchored height of `rect` to `y` (parent units).
  static sa::TweenHandle MoveY(sa::UiRect& rect, float y, float duration);
  /// The value of `slider` to `value`.
  static sa::TweenHandle Value(sa::Slider& slider, float value, float duration);
  /// Kills every tween on `element`: those known by the component and its object's scale.
  static void Kill(sa::Component& element);
};
