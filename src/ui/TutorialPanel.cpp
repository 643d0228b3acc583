#include "ui/TutorialPanel.h"

#include "aiming/CurveShotHelper.h"
#include "core/StageFlow.h"
#include "core/Utility.h"
#include "platform/content/FieldList.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "ui/TutorialManager.h"
#include "ui/UiTween.h"

namespace {

sa::TweenEngine& Tweens() { return sa::Engine::Current().Tweens(); }

}  // namespace

void TutorialPanel::DescribeFields(sa::FieldList<TutorialPanel>& fields) {
  fields.Add("fadePanel", &TutorialPanel::fadePanel)
      .Add("firstTutorial2", &TutorialPanel::firstTutorial2)
      .Add("secondTutorial", &TutorialPanel::secondTutorial);
}

void TutorialPanel::Awake() { SingletonInitialize(); }

void TutorialPanel::LateUpdate() {
  // The hold routine runs before routines started after it in the same frame, and the stage's
  // own start-up may set the time scale after it; time must not leak past a card that is up.
  if (isPanelOpen) Utility::SetTimeScale(0);
}

void TutorialPanel::OnFlow(const FlowNews& news) {
  if (news.step == FlowStep::Started) OnTutorial(news.level);
}

void TutorialPanel::OnTutorial(int stageNum) {
  if (stageNum == 5) {
    Tutorial2();
  } else if (stageNum == 1) {
    Tutorial1();
  }
  // A retry starts the stage again while an earlier hold may still be waiting; one is enough.
  sa::RoutineScheduler& routines = sa::Engine::Current().Routines();
  routines.Stop(timeStop);
  timeStop = routines.Start(*this, TimeStop());
}

void TutorialPanel::Tutorial1() { Open(firstTutorial2.Get()); }

void TutorialPanel::Tutorial2() { Open(secondTutorial.Get()); }

void TutorialPanel::Open(sa::UiRect* panel) {
  // Without its card a hold would freeze the stage behind nothing the player could tap away.
  if (isPanelOpen || !panel) return;
  isPanelOpen = true;
  if (sa::Image* fade = fadePanel.Get()) {
    UiTween::Kill(*fade);
    fade->GetGameObject().SetActive(true);
    UiTween::Fade(*fade, FadeAlpha, FadeSeconds).SetUpdate(sa::UpdateMode::RealTime);
  }
  openPanel = panel;
  const sa::Ref<TutorialPanel> self(this);
  const auto settle = [self] {
    if (!self) return;
    Tweens()
        .CreateSequence()
        .SetTarget(sa::TweenTarget::Of(*self.Get()))
        .SetUpdate(sa::UpdateMode::RealTime)
        .AppendInterval(SettleSeconds)
        .AppendCallback([self] {
          if (TutorialPanel* tutorial = self.Get()) tutorial->isPanelOpenSuccess = true;
        });
  };
  UiTween::Kill(*panel);
  panel->SetLocalScale({0, 0, 0});
  panel->GetGameObject().SetActive(true);
  Tweens()
      .Scale(panel->GetTransform(), 1.0f, OpenSeconds)
      .SetEase(sa::Ease::OutBack)
      .SetUpdate(sa::UpdateMode::RealTime)
      .OnComplete(settle);
}

void TutorialPanel::OffTutorial() {
  if (!isPanelOpenSuccess) return;
  isPanelOpen = false;
  isPanelOpenSuccess = false;
  sa::Image* fade = fadePanel.Get();
  if (fade)
    UiTween::Fade(*fade, 0, FadeSeconds).SetEase(sa::Ease::Linear).SetUpdate(sa::UpdateMode::RealTime);
  const sa::Ref<sa::Image> fadeRef(fade);
  const auto hideFade = [fadeRef] {
    sa::Image* image = fadeRef.Get();
    if (!image) return;
    // The fade is put away before its own tween ends; the next card starts it from clear.
    UiTween::Kill(*image);
    image->SetAlpha(0);
    image->GetGameObject().SetActive(false);
  };
  if (sa::UiRect* panel = openPanel.Get()) {
    UiTween::Kill(*panel);
    Tweens()
        .Scale(panel->GetTransform(), 0.0f, CloseSeconds)
        .SetEase(sa::Ease::Linear)
        .SetUpdate(sa::UpdateMode::RealTime)
        .OnComplete(hideFade);
  } else {
    Tweens()
        .CreateSequence()
        .SetTarget(sa::TweenTarget::Of(*this))
        .SetUpdate(sa::UpdateMode::RealTime)
        .AppendInterval(CloseSeconds)
        .AppendCallback(hideFade);
  }
}

sa::Routine TutorialPanel::TimeStop() {
  while (isPanelOpen) {
    if (CurveShotHelper* aiming = CurveShotHelper::Instance()) aiming->OffCurveShot();
    Utility::SetTimeScale(0);
    co_await sa::NextFrame{};
  }
  if (TutorialManager* guides = TutorialManager::Instance()) {
    guides->PlayTutorial(StageFlow::Current().Level());
  }
  Utility::SetTimeScale(Utility::DefualtTimeScale);
}
