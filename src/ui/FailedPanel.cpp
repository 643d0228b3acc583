/*
 * Runs the failure screen from its opening to the retry that resets the stage. OpenPanel fills in
 * the texts, starts the fades and grows the two controls from scale 0, so it relies on the closed
 * look that OnDisable puts back when the object is switched off. Awake ties the controls to Retry
 * and Skip. The active flag of the black image doubles as the sign that a retry is under way:
 * Retry sets and tests it, and OpenPanel clears it.
 */
#include "ui/FailedPanel.h"

#include <string>

#include "aiming/CurveShotHelper.h"
#include "core/GameController.h"
#include "core/StageFlow.h"
#include "core/Utility.h"
#include "platform/engine/Engine.h"
#include "services/RvManager.h"
#include "ui/MainUiController.h"
#include "ui/SuccessedPennel.h"
#include "ui/UiControls.h"
#include "ui/UiTween.h"

namespace {

constexpr int SkipRewardId = 3;

void FadeIn(sa::Component* element, float duration) {
  if (sa::UiRect* rect = UiControls::RectOf(element))
    UiTween::FadeGroup(*rect, 1, duration).SetEase(sa::Ease::Linear);
}

void Hide(sa::Component* element) {
  if (!element) return;
  UiTween::Kill(*element);
  if (sa::UiRect* rect = UiControls::RectOf(element)) {
    // The group fade is started on the rectangle, so it is stopped there too; left running, it
    // would raise the alpha again after the zero below.
    sa::Engine::Current().Tweens().KillTarget(rect);
    rect->SetAlpha(0);
  }
}

void Shrink(sa::Component* element) {
  if (!element) return;
  UiTween::Kill(*element);
  element->GetTransform().SetLocalScale({0, 0, 0});
}

}  // namespace

void FailedPanel::DescribeFields(sa::FieldList<FailedPanel>& fields) {
  fields.Add("reasonBackgroud", &FailedPanel::reasonBackgroud)
      .Add("reason", &FailedPanel::reason)
      .Add("reasonTitle", &FailedPanel::reasonTitle)
      .Add("reasonDetail", &FailedPanel::reasonDetail)
      .Add("stageFailedBacgkround", &FailedPanel::stageFailedBacgkround)
      .Add("mission", &FailedPanel::mission)
      .Add("level", &FailedPanel::level)
      .Add("failed", &FailedPanel::failed)
      .Add("rvButton", &FailedPanel::rvButton)
      .Add("button", &FailedPanel::button)
      .Add("fade", &FailedPanel::fade);
}

void FailedPanel::Awake() {
  if (!SingletonInitialize()) return;
  UiControls::Bind(button.Get(), [this] { Retry(); });
  UiControls::Bind(rvButton.Get(), [this] { Skip(); });
}

void FailedPanel::OnDisable() {
  // OpenPanel switches the explanation on only for a known cause, so it goes back to inactive here
  // and stays so if the next cause is unknown.
  if (reasonBackgroud) reasonBackgroud->GetGameObject().SetActive(false);
  Hide(reasonBackgroud.Get());
  Hide(reason.Get());
  Hide(stageFailedBacgkround.Get());
  Hide(mission.Get());
  Hide(failed.Get());
  Hide(level.Get());
  Shrink(rvButton.Get());
  Shrink(button.Get());
  if (sa::Image* black = fade.Get()) {
    UiTween::Kill(*black);
    black->SetColor({0, 0, 0, 0});
  }
}

void FailedPanel::OpenPanel(const FailCause& cause) {
  if (const SuccessedPennel* cleared = SuccessedPennel::Instance(); cleared && cleared->isOpen) return;
  MainUiController* hud = MainUiController::Instance();
  if (hud) hud->OffRange();
  if (CurveShotHelper* aiming = CurveShotHelper::Instance()) aiming->OffCurveShot();
  // Aiming may have left slow motion on, which would stretch the fades and the growth below.
  Utility::SetTimeScale(Utility::DefualtTimeScale);
  if (hud) hud->Fade(0.6f);
  // OnDisable clears this image's colour but not its active flag; switching it off here lets Retry
  // accept a press again.
  if (fade) fade->GetGameObject().SetActive(false);

  if (cause.kind != FailKind::Unknown && reasonBackgroud) {
    if (sa::Text* headline = reasonTitle.Get()) headline->SetText(cause.Headline());
    if (sa::Text* detail = reasonDetail.Get()) detail->SetText(cause.Detail());
    reasonBackgroud->GetGameObject().SetActive(true);
    FadeIn(reasonBackgroud.Get(), 1);
    FadeIn(reason.Get(), 1);
  }
  if (sa::Text* number = level.Get()) {
    number->SetText(std::to_string(StageFlow::Current().Level()));
  }
  FadeIn(stageFailedBacgkround.Get(), 0.5f);
  FadeIn(mission.Get(), 1);
  FadeIn(level.Get(), 1);
  FadeIn(failed.Get(), 1);
  GetGameObject().SetActive(true);

  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  if (rvButton) tweens.Scale(rvButton->GetTransform(), 1.0f, 0.5f).SetEase(sa::Ease::Linear);
  if (button) {
    sa::Transform* retry = &button->GetTransform();
    // The pulse is chained to the end of the growth so that it starts from scale 1: 0 to 1 in half
    // a second, then between 1 and 1.1 without end, half a second each way.
    tweens.Scale(*retry, 1.0f, 0.5f).SetEase(sa::Ease::Linear).OnComplete([retry] {
      sa::Engine::Current()
          .Tweens()
          .Scale(*retry, 1.1f, 0.5f)
          .SetEase(sa::Ease::Linear)
          .SetLoops(-1, sa::LoopType::Yoyo);
    });
  }
}

void FailedPanel::ClosePanel() {
  if (MainUiController* hud = MainUiController::Instance()) hud->Fade(0);
  GetGameObject().SetActive(false);
}

void FailedPanel::Retry() {
  sa::Image* black = fade.Get();
  // A second press during the fade would reset the stage twice.
  if (black && black->GetGameObject().ActiveSelf()) return;
  if (GameController* game = GameController::Instance()) game->state = PlayerState::Ui;
  if (!black) {
    StageFlow::Current().ReTry();
    return;
  }
  black->GetGameObject().SetActive(true);
  // ReTry waits for the end of the fade, so the stage is reset behind full black.
  UiTween::Fade(*black, 1, 0.7f).SetEase(sa::Ease::Linear).OnComplete([] { StageFlow::Current().ReTry(); });
}

void FailedPanel::Skip() {
  if (RvManager* rewards = RvManager::Instance()) rewards->StartRV(SkipRewardId);
}
