/*
 * Turns steps of the game flow into HUD work and serves the aiming display. OnFlow closes or opens
 * the failure panel, starts fades and refreshes the money label. Fade keeps one tween and one
 * finished flag, which IsFading reports to whoever waits for the screen. For aiming, OnRagne shows
 * the circle and starts the routine that moves the dot, IsDotInRange judges the dot's place and
 * sets the time scale from it, and OffRange ends both circle and routine.
 */
#include "ui/MainUiController.h"

#include <charconv>
#include <cmath>

#include "aiming/PlayerController.h"
#include "audio/AudioManager.h"
#include "camera/VirtualCameraManager.h"
#include "core/GameController.h"
#include "core/StageFlow.h"
#include "core/Utility.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "ui/UiTween.h"

void MainUiController::DescribeFields(sa::FieldList<MainUiController>& fields) {
  fields.Add("line", &MainUiController::line)
      .Add("fadePaenl", &MainUiController::fadePaenl)
      .Add("failed", &MainUiController::failed)
      .Add("range", &MainUiController::range)
      .Add("dot", &MainUiController::dot)
      .Add("state", &MainUiController::state)
      .Add("money", &MainUiController::money);
}

void MainUiController::OnFlow(const FlowNews& news) {
  switch (news.step) {
    case FlowStep::SetUpAgentFreed:
    case FlowStep::RetryCountersReset:
      ResetPanel();
      return;
    case FlowStep::Cleared:
      Fade(0.7f);
      return;
    case FlowStep::Failed:
      // The news may come without a cause; a default one then stands in, so a null pointer is not
      // followed.
      PanelOpen(PanelType::Failed, news.cause ? *news.cause : FailCause{});
      return;
    case FlowStep::LeftAfterFade:
      Fade(0);
      return;
    case FlowStep::MoneyRolled:
      UpdateMoney();
      return;
    default:
      return;
  }
}

void MainUiController::UpdateMoney() {
  sa::Text* label = money.Get();
  const GameController* game = GameController::Instance();
  if (!label || !game) return;
  // Called every frame of a money roll-up: format on the stack so the label's buffer is reused.
  char digits[16];
  // Sixteen characters are enough for a 32-bit integer, which needs at most 11 with its sign.
  // to_chars writes no terminator, so the length comes from the end pointer it returns.
  const auto written = std::to_chars(digits, digits + sizeof digits, game->money);
  label->SetText(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

void MainUiController::Fade(float fadeValue) {
  isFadeSuccessed = false;
  // The running fade is stopped before its handle is overwritten, so two fades never pull at the
  // same alpha.
  fadeTween.Kill();
  sa::Ref<sa::Image> panel = fadePaenl;
  sa::Ref<MainUiController> self(this);
  // Without the panel the fade still takes its time, so waits on `isFadeSuccessed` behave alike.
  const float from = panel ? panel->Alpha() : fadeValue;
  // Real time keeps the fade at half a second even in slow motion. The callbacks hold references
  // and test them, since the panel or the HUD may go before the tween ends.
  fadeTween = sa::Engine::Current()
                  .Tweens()
                  .To(
                      sa::TweenTarget::Of(*this), [panel, from] { return panel ? panel->Alpha() : from; },
                      [panel](float alpha) {
                        if (panel) panel->SetAlpha(alpha);
                      },
                      fadeValue, 0.5f)
                  .SetEase(sa::Ease::Linear)
                  .SetUpdate(sa::UpdateMode::RealTime)
                  .OnComplete([self] {
                    if (self) self->isFadeSuccessed = true;
                  });
}

void MainUiController::PanelOpen(PanelType type, const FailCause& cause) {
  if (VirtualCameraManager* cameras = VirtualCameraManager::Instance()) cameras->CameraShakeStop();
  if (GameController* game = GameController::Instance()) game->state = PlayerState::Ui;
  if (type == PanelType::Failed) FailedPanelOpen(cause);
}

void MainUiController::FailedPanelOpen(const FailCause& cause) {
  if (FailedPanel* panel = FailurePanel()) panel->OpenPanel(cause);
}

FailedPanel* MainUiController::FailurePanel() {
  const MainUiController* hud = Instance();
  // Instance is tested first, so this static call also works in a scene without the HUD.
  return hud && hud->failed ? hud->failed.Get() : FailedPanel::Instance();
}

void MainUiController::ResetPanel() {
  if (FailedPanel* panel = FailurePanel()) panel->ClosePanel();
}

void MainUiController::OnRagne(sa::Vec2 position) {
  sa::UiRect* circle = range.Get();
  if (!circle) return;
  sa::Engine& engine = sa::Engine::Current();
  // The circle must be active before the routine starts, because FollowDot ends as soon as it
  // finds the circle inactive.
  circle->GetGameObject().SetActive(true);
  sa::Vec2 anchored;
  if (circle->ScreenToAnchoredPosition(position, anchored)) circle->SetAnchoredPosition(anchored);
  engine.Routines().Stop(followRoutine);
  followRoutine = engine.Routines().Start(*this, FollowDot());
}

sa::Routine MainUiController::FollowDot() {
  const sa::Input& input = sa::Engine::Current().GetInput();
  while (range && range->GetGameObject().IsActiveInHierarchy()) {
    MoveDot(input.PrimaryPointerPosition());
    co_await sa::NextFrame{};
  }
}

void MainUiController::MoveDot(sa::Vec2 position) {
  sa::UiRect* follower = dot.Get();
  sa::Vec2 anchored;
  if (follower && follower->ScreenToAnchoredPosition(position, anchored))
    follower->SetAnchoredPosition(anchored);
}

bool MainUiController::IsInDotRange(sa::Vec2 offset) {
  // The edge counts as inside: an offset of (42, 56) is exactly 70 long and cancels the shot,
  // while (50, 50) is about 70.7 and does not.
  return std::sqrt(offset.x * offset.x + offset.y * offset.y) <= DotRange;
}

// Asking has side effects: with a dot present, either answer leaves one of the two slow-motion
// scales set, so this belongs to aiming only. Without a dot it returns false and leaves the time
// scale and marker alone.
bool MainUiController::IsDotInRange() {
  const sa::UiRect* follower = dot.Get();
  if (!follower) return false;
  const bool inside = IsInDotRange(follower->AnchoredPosition());
  if (sa::GameObject* marker = state.Get()) marker->SetActive(inside);
  Utility::SetTimeScale(inside ? Utility::directSlowTimeScale : Utility::slowTimeScale);
  return inside;
}

// The time scale set by IsDotInRange stays as it is; the caller restores it, as
// FailedPanel::OpenPanel does.
void MainUiController::OffRange() {
  if (sa::UiRect* circle = range.Get()) circle->GetGameObject().SetActive(false);
  sa::Engine::Current().Routines().Stop(followRoutine);
}

void MainUiController::SetLine(bool isOn) {
  sa::GameObject* overlay = line.Get();
  if (!overlay) return;
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  sa::Transform& transform = overlay->GetTransform();
  // Stops a hide still in progress, whose completion would otherwise switch off an overlay that
  // has just been shown again.
  tweens.KillTarget(transform);
  if (isOn) {
    transform.SetLocalScale({2, 2, 2});
    overlay->SetActive(true);
    tweens.Scale(transform, 1.0f, 0.2f);
    return;
  }
  sa::Ref<sa::GameObject> hidden(overlay);
  tweens.Scale(transform, 2.0f, 0.2f).OnComplete([hidden] {
    if (hidden) hidden->SetActive(false);
  });
}

void MainUiController::LineOff() {
  sa::GameObject* overlay = line.Get();
  if (!overlay) return;
  sa::Engine::Current().Tweens().KillTarget(overlay->GetTransform());
  overlay->GetTransform().SetLocalScale({2, 2, 2});
  overlay->SetActive(false);
}

void MainUiController::SelectButton() {
  AudioManager* audio = AudioManager::Instance();
  PlayerController* player = PlayerController::Instance();
  if (audio && player) audio->PlayEffectSoundStart("Button", 1, player->GetTransform());
}

void MainUiController::Reset() {
  StageFlow::Current().BackToFirstSlot();
  sa::Engine& engine = sa::Engine::Current();
  // Without templates the scene is not reloaded, but the slot has already gone back to the first.
  if (!engine.Templates()) return;
  if (auto loaded = engine.Scenes().LoadScene("Game"); !loaded) sa::log::Error(loaded.GetError().message);
}
