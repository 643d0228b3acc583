/*
 * Each tween function gives the engine's tween engine a target key, a getter for the current
 * value, a setter, an end value and a duration, and returns the handle for the caller to adjust.
 * The getters and setters hold a plain pointer to the element, so they must not run once it is
 * destroyed; `Kill` ends the tweens by the same key.
 */
#include "ui/UiTween.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace {

sa::TweenEngine& Tweens() { return sa::Engine::Current().Tweens(); }

}  // namespace

sa::TweenHandle UiTween::Fade(sa::UiGraphic& graphic, float alpha, float duration) {
  sa::UiGraphic* target = &graphic;
  return Tweens().To(
      sa::TweenTarget::Of(graphic), [target] { return target->Alpha(); },
      [target](float value) { target->SetAlpha(value); }, alpha, duration);
}

sa::TweenHandle UiTween::FadeGroup(sa::UiRect& rect, float alpha, float duration) {
  sa::UiRect* target = &rect;
  return Tweens().To(
      sa::TweenTarget::Of(rect), [target] { return target->Alpha(); },
      [target](float value) { target->SetAlpha(value); }, alpha, duration);
}

sa::TweenHandle UiTween::Move(sa::UiRect& rect, sa::Vec2 position, float duration) {
  sa::UiRect* target = &rect;
  return Tweens().To(
      sa::TweenTarget::Of(rect), [target] { return target->AnchoredPosition(); },
      [target](sa::Vec2 value) { target->SetAnchoredPosition(value); }, position, duration);
}

sa::TweenHandle UiTween::MoveY(sa::UiRect& rect, float y, float duration) {
  sa::UiRect* target = &rect;
  return Tweens().To(
      sa::TweenTarget::Of(rect), [target] { return target->AnchoredPosition().y; },
      [target](float value) {
        // The x is read again on every step, so a change made to it during the tween is kept.
        target->SetAnchoredPosition({target->AnchoredPosition().x, value});
      },
      y, duration);
}

sa::TweenHandle UiTween::Value(sa::Slider& slider, float value, float duration) {
  sa::Slider* target = &slider;
  return Tweens().To(
      sa::TweenTarget::Of(slider), [target] { return target->Value(); },
      [target](float next) { target->SetValue(next); }, value, duration);
}

void UiTween::Kill(sa::Component& element) {
  // Tweens are keyed by component: killing through an object's rectangle leaves a `Fade` keyed by
  // its graphic running. The second call covers tweens keyed by the transform.
  Tweens().KillTarget(&element);
  Tweens().KillTarget(element.GetTransform());
}
