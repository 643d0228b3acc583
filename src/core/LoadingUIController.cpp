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
      .SetEase(sa::Ease::Linear);
}

}  // namespace

void LoadingUIController::Awake() {
  sa::Slider* gauge = gague.Get();
  if (!gauge) return;
  sa::Ref<LoadingUIController> self(this);
  // NOTE: the pauses run in real time too, not only the fills. The overlay is what stands
  // between a start and the title: in game time a scale set while it loads (a slowed or frozen
  // world) would keep the title covered for as long as that lasts, or for ever at 0.
  sa::Engine::Current()
      .Tweens()
      .CreateSequence()
      .AppendInterval(FirstPause)
      .Append(FillTo(*gauge, 0.6f, 0.5f))
      .AppendInterval(0.2f)
      .Append(FillTo(*gauge, 1.0f, 0.6f))
      .AppendInterval(0.2f)
      .AppendCallback([self] {
        if (self) self->GetGameObject().SetActive(false);
      })
      .SetTarget(sa::TweenTarget::Of(*this))
      .SetUpdate(sa::UpdateMode::RealTime);
}
