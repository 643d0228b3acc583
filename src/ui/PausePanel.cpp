/*
 * Freezes play behind a small panel and leads back to it or to a restart of the stage. OpenPaenl
 * remembers the game state in prevState, sets the time scale to 0 and brings the banner and
 * controls in by tweens on real time. ClosePanel restores both the time scale and the state, while
 * ReTry restores only the time scale and hands the rest to StageFlow. The flag isOpen gates the
 * controls and a second opening.
 */
#include "ui/PausePanel.h"

#include "core/GameController.h"
#include "core/StageFlow.h"
#include "core/Utility.h"
#include "platform/engine/Engine.h"
#include "ui/MainUiController.h"
#include "ui/SuccessedPennel.h"
#include "ui/UiControls.h"
#include "ui/UiTween.h"

namespace {

void PopIn(const sa::Ref<sa::Image>& element) {
  sa::Image* image = element.Get();
  if (!image) return;
  image->GetGameObject().SetActive(true);
  sa::Engine::Current()
      .Tweens()
      .Scale(image->GetTransform(), 1.0f, 0.3f)
      .SetEase(sa::Ease::OutBounce)
      .SetUpdate(sa::UpdateMode::RealTime);
}

// The running tween is killed first, since it would otherwise keep changing the scale after it was
// set to zero. PopIn grows from this zero.
void Collapse(const sa::Ref<sa::Image>& element) {
  if (sa::Image* image = element.Get()) {
    UiTween::Kill(*image);
    image->GetTransform().SetLocalScale({0, 0, 0});
  }
}

}  // namespace

void PausePanel::DescribeFields(sa::FieldList<PausePanel>& fields) {
  fields.Add("panel", &PausePanel::panel)
      .Add("title", &PausePanel::title)
      .Add("abort", &PausePanel::abort)
      .Add("resume", &PausePanel::resume)
      .Add("fade", &PausePanel::fade);
}

void PausePanel::Awake() {
  if (!SingletonInitialize()) return;
  UiControls::Bind(resume.Get(), [this] {
    if (isOpen) ClosePanel();
  });
  UiControls::Bind(abort.Get(), [this] {
    if (isOpen) ReTry();
  });
}

void PausePanel::OpenPaenl() {
  if (isOpen) return;
  if (const SuccessedPennel* cleared = SuccessedPennel::Instance(); cleared && cleared->isOpen) return;
  MainUiController* hud = MainUiController::Instance();
  if (hud) hud->OffRange();
  GameController* game = GameController::Instance();
  // The state must be saved before it becomes Setting below, or closing would put the game back
  // into Setting.
  if (game) prevState = game->state;
  isOpen = true;
  if (sa::Image* black = fade.Get()) {
    UiTween::Kill(*black);
    black->GetGameObject().SetActive(false);
    black->SetColor({0, 0, 0, 0});
  }
  if (game) game->state = PlayerState::Setting;
  if (hud) hud->Fade(0.7f);
  if (panel) panel->SetActive(true);
  Collapse(title);
  Collapse(abort);
  Collapse(resume);
  Utility::SetTimeScale(0);

  sa::Ref<PausePanel> self(this);
  // With the time scale at 0 a sequence on game time would never advance. The pops start at 0.1,
  // 0.2 and 0.3 seconds and take 0.3 each, so the last ends at 0.6.
  sa::Engine::Current()
      .Tweens()
      .CreateSequence()
      .SetTarget(sa::TweenTarget::Of(*this))
      .SetUpdate(sa::UpdateMode::RealTime)
      .InsertCallback(0.1f,
                      [self] {
                        if (self) PopIn(self->title);
                      })
      .InsertCallback(0.2f,
                      [self] {
                        if (self) PopIn(self->abort);
                      })
      .InsertCallback(0.3f, [self] {
        if (self) PopIn(self->resume);
      });
}

void PausePanel::ClosePanel() {
  isOpen = false;
  Utility::SetTimeScale(Utility::DefualtTimeScale);
  if (MainUiController* hud = MainUiController::Instance()) hud->Fade(0);
  if (panel) panel->SetActive(false);
  if (GameController* game = GameController::Instance()) game->state = prevState;
}

// Clearing isOpen first makes both controls ignore further taps during the fade, so one restart is
// not requested twice. Without a fade image the restart happens at once.
void PausePanel::ReTry() {
  isOpen = false;
  Utility::SetTimeScale(Utility::DefualtTimeScale);
  sa::Ref<PausePanel> self(this);
  const auto restart = [self] {
    if (self && self->panel) self->panel->SetActive(false);
    StageFlow::Current().ReTry();
  };
  sa::Image* black = fade.Get();
  if (!black) {
    restart();
    return;
  }
  black->GetGameObject().SetActive(true);
  UiTween::Fade(*black, 1, 0.7f)
      .SetEase(sa::Ease::Linear)
      .SetUpdate(sa::UpdateMode::RealTime)
      .OnComplete(restart);
}
