/*
 * Fills the loading gauge in two steps and then hides the overlay, as a chain in which each step
 * starts from the callback of the one before. The callbacks between steps hold Refs and test them,
 * because the gauge or this object may be gone by then.
 */
#include "core/LoadingUIController.h"

#include "platform/engine/Engine.h"

namespace {

sa::TweenHandle FillTo(sa::Slider& gauge, float end, float seconds) {
  sa::Ref<sa::Slider> slider(&gauge);
  return sa::Engine::Current()
      .Tweens()
      .To(
          sa::TweenTarget::Of(gauge), [slider] { return slider->Value(); },
          [slider](float value) { slider->SetValue(value); }, end, seconds)
      .SetEase(sa::Ease::Linear)
      .SetUpdate(sa::UpdateMode::RealTime);
}

}  // namespace

void LoadingUIController::Awake() {
  sa::Slider* gauge = gague.Get();
  if (!gauge) return;
  sa::Ref<LoadingUIController> self(this);
  // With game time at normal speed the chain lasts 0.5 delay + 0.5 fill + 0.2 pause + 0.6 fill +
  // 0.2 pause = 2.0 s.
  sa::Ref<sa::Slider> slider(gauge);
  // The fills run in real time; the pauses between them are game time, as designed.
  FillTo(*gauge, 0.6f, 0.5f).SetDelay(0.5f).OnComplete([self, slider] {
    if (!slider) return;
    sa::Engine::Current().Tweens().CreateSequence().AppendInterval(0.2f).AppendCallback([self, slider] {
      if (!slider) return;
      FillTo(*slider, 1.0f, 0.6f).OnComplete([self] {
        sa::Engine::Current().Tweens().CreateSequence().AppendInterval(0.2f).AppendCallback([self] {
          if (self) self->GetGameObject().SetActive(false);
        });
      });
    });
  });
}
