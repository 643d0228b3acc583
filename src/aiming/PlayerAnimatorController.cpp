/*
 * Moves the agent, switches its animations and decides which hand's weapon is shown. Walks go
 * through one routine that puts the game into the Move state, ends aiming, and starts a footstep
 * loop beside a path tween; the tween's completion sets the state to Game, collects the bullets
 * and calls the caller's handler last. The window jump and the hop have tweens of their own. The
 * hand in use is not stored but read from which weapon object is active, so a shot's switch of
 * hands also settles where later callers find the gun.
 */
#include "aiming/PlayerAnimatorController.h"

#include <memory>

#include "aiming/CurveShotHelper.h"
#include "aiming/PlayerController.h"
#include "audio/AudioManager.h"
#include "camera/CameraTimeLineController.h"
#include "camera/VirtualCameraManager.h"
#include "core/GameController.h"
#include "core/TargetManager.h"
#include "core/Utility.h"
#include "platform/engine/Engine.h"

namespace {

/// What a run does on arrival besides the common steps: its own footsteps and the caller's handler.
struct Arrival {
  // Kept per run rather than in the controller, so that an arrival stops the footsteps of its own
  // run.
  sa::SequenceHandle footsteps;
  PlayerAnimatorController::Handler handler;
};

void CollectBullets() {
  if (PlayerController* player = PlayerController::Instance()) player->RetrunBullets();
}

}  // namespace

void PlayerAnimatorController::Awake() {
  SingletonInitialize();
  animator = GetGameObject().GetComponent<sa::Animator>();
}

void PlayerAnimatorController::Start() { UpdateSkin(); }

sa::Transform& PlayerAnimatorController::GetGun() const {
  if (WeaponController* left = leftGuns.Get(); left && left->GetGameObject().ActiveSelf())
    return left->GetTransform();
  // Returned even when hidden, so after `Victory` has switched both weapons off callers still get
  // a place for the gun.
  if (WeaponController* right = rightGuns.Get()) return right->GetTransform();
  return GetTransform();
}

bool PlayerAnimatorController::IsRightGun() const {
  WeaponController* right = rightGuns.Get();
  return right && right->GetGameObject().ActiveSelf();
}

void PlayerAnimatorController::SetShown(const sa::Ref<WeaponController>& weapon, bool shown) {
  if (WeaponController* hand = weapon.Get()) hand->GetGameObject().SetActive(shown);
}

void PlayerAnimatorController::Trigger(const char* name) {
  if (sa::Animator* body = animator.Get()) body->SetTrigger(name);
}

void PlayerAnimatorController::FireAction(bool right) {
  // The weapons are switched before the shot is triggered, so `GetGun` and `IsRightGun` already
  // answer for the new hand when `PlayerController::Fire` asks them.
  SetShown(leftGuns, !right);
  SetShown(rightGuns, right);
  Trigger(right ? "RightShot" : "LeftShot");
}

void PlayerAnimatorController::UpdateSkin() {
  if (WeaponController* left = leftGuns.Get()) left->UpdateSkin();
  if (WeaponController* right = rightGuns.Get()) right->UpdateSkin();
}

void PlayerAnimatorController::Victory() {
  SetShown(leftGuns, false);
  SetShown(rightGuns, false);
  Trigger("Win");
}

void PlayerAnimatorController::ResetAnimation() {
  SetShown(rightGuns, true);
  if (sa::Animator* body = animator.Get()) body->Rebind();
}

void PlayerAnimatorController::Landing() { Trigger("Landing"); }

void PlayerAnimatorController::Frustration() { Trigger("Lose"); }

void PlayerAnimatorController::WalkSound() {
  // Drawn before the audio check, so the random sequence advances by one step per footstep whether
  // or not there is an audio manager.
  const float pitch = sa::Engine::Current().GetRandom().Range(WalkPitchMin, WalkPitchMax);
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlayEffectSoundStart("Walk", WalkVolume, GetTransform(), pitch, false);
  }
}

void PlayerAnimatorController::MovePlayer(const sa::Vec3& point, Handler handler, float duration) {
  // Views the caller's point as a path of length 1 without copying it; the view is valid for the
  // duration of this call.
  Run(std::span<const sa::Vec3>(&point, 1), std::move(handler), duration, RunKind::Timed);
}

void PlayerAnimatorController::MovePlayer(std::span<const sa::Vec3> points, Handler handler, float duration) {
  Run(points, std::move(handler), duration, RunKind::Timed);
}

void PlayerAnimatorController::MovePlayerToSpeedBased(const sa::Vec3& point, Handler handler, float speed) {
  Run(std::span<const sa::Vec3>(&point, 1), std::move(handler), speed, RunKind::SpeedBased);
}

void PlayerAnimatorController::Run(std::span<const sa::Vec3> points, Handler handler, float durationOrSpeed,
                                   RunKind kind) {
  const bool timed = kind == RunKind::Timed;
  if (timed) Utility::SetTimeScale(Utility::DefualtTimeScale);
  if (TargetManager* targets = TargetManager::Instance()) targets->interactionTarget = nullptr;
  if (GameController* game = GameController::Instance()) game->state = PlayerState::Move;
  if (CurveShotHelper* aiming = CurveShotHelper::Instance()) aiming->OffCurveShot();
  // `PlayerController::FireAction` refuses any state but IDLE, so a timed run also clears a shot
  // that was triggered but not yet launched.
  if (PlayerController* player = PlayerController::Instance(); timed && player) player->state = STATE::IDLE;
  if (VirtualCameraManager* cameras = VirtualCameraManager::Instance()) {
    cameras->SetLookAt(VirtualCameraType::LastFire, nullptr);
    cameras->SetTarget(VirtualCameraType::LastFire, nullptr);
  }
  Trigger("Run");
  // Clears a stop request that an earlier arrival may have left pending, which could otherwise end
  // this run as it begins.
  if (sa::Animator* body = animator.Get()) body->ResetTrigger("RunStop");

  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  // Shared with the completion callback, so the handler and the footstep handle outlive this
  // function and last as long as the path needs them.
  auto arrival = std::make_shared<Arrival>();
  arrival->handler = std::move(handler);
  sa::Ref<PlayerAnimatorController> self(this);
  // Endless loop that steps first and then waits: a timed run of 1 second is heard at 0, 0.35 and
  // 0.7 seconds, and the arrival then kills the loop.
  arrival->footsteps = tweens.CreateSequence()
                           .AppendCallback([self] {
                             if (PlayerAnimatorController* walker = self.Get()) walker->WalkSound();
                           })
                           .AppendInterval(timed ? RunStepInterval : SpeedRunStepInterval)
                           .SetLoops(-1)
                           .SetTarget(sa::TweenTarget::Of(*this));

  sa::TweenHandle path =
      tweens
          .Path(GetTransform(), points, durationOrSpeed,
                {.type = sa::PathType::Linear, .mode = sa::PathMode::World, .resolution = RunPathResolution})
          .SetEase(sa::Ease::Linear)
          .SetLookAt(RunLookAhead);
  // Changes the meaning of `durationOrSpeed` from seconds to units per second: with a value of 4,
  // a path of 12 units takes 3 seconds here but 4 seconds as a timed run.
  if (!timed) path.SetSpeedBased();
  path.OnComplete([self, arrival] {
    if (PlayerAnimatorController* walker = self.Get()) walker->Trigger("RunStop");
    if (GameController* game = GameController::Instance()) game->state = PlayerState::Game;
    CollectBullets();
    arrival->footsteps.Kill();
    // Called last, so a handler that starts the next run finds the old footsteps stopped, and the
    // Move state it sets is not overwritten by Game.
    if (arrival->handler) arrival->handler();
  });
}

void PlayerAnimatorController::PlayerWindowJump(Handler handler, bool withCutScene, float duration) {
  Trigger("WindowJump");
  sa::Engine& engine = sa::Engine::Current();
  // Half the default step, so physics advances twice as often per game second while the leap plays
  // in slow motion; the landing restores both values.
  engine.GetTime().SetFixedDeltaTime(WindowJumpFixedStep);
  Utility::SetTimeScale(Utility::JumpSlowTimeSclae);
  const PlayerController* player = PlayerController::Instance();
  const sa::Transform& agent = player ? player->GetTransform() : GetTransform();
  // Taken once at take-off, so turning during the leap does not bend it: an agent at x = 2 facing
  // along +x aims for x = 3.5.
  const sa::Vec3 goal = agent.Position() + agent.Forward() * WindowJumpDistance;
  if (withCutScene) {
    if (CameraTimeLineController* cutscenes = CameraTimeLineController::Instance()) {
      cutscenes->Play(CameraTimeLineType::Window);
    }
  }
  engine.Tweens()
      .Move(GetTransform(), goal, duration)
      .SetEase(sa::Ease::Linear)
      .OnComplete([handler = std::move(handler)] {
        CollectBullets();
        if (handler) handler();
        // Restored after the handler has run, so a time scale or fixed step set inside the handler
        // does not last.
        sa::Engine::Current().GetTime().SetFixedDeltaTime(DefaultFixedStep);
        Utility::SetTimeScale(Utility::DefualtTimeScale);
      });
}

// Unlike a run, a hop leaves the game state, the time scale and the bullets in flight as they are.
void PlayerAnimatorController::Jump(const sa::Vec3& point, Handler handler) {
  Trigger("WindowJump");
  sa::Engine::Current()
      .Tweens()
      .Jump(GetTransform(), point, HopHeight, 1, HopDuration)
      .SetEase(sa::Ease::Linear)
      .OnComplete([handler = std::move(handler)] {
        if (handler) handler();
      });
}
