/*
 * Turns a released stroke into a flying pooled object and follows the shot that may end the stage.
 * `FireAction` copies the stroke, judges whether this is the last shot, sets the time scale and
 * starts the hand's animation; `Fire` must come after it, as it launches along that copy and makes
 * the agent ready again. `isLastAttack` and `lastShot` link the two steps with the delayed camera
 * move and with the hand-back after a miss, which undoes the slow motion and the camera work. The
 * rest dresses the body and switches it between ragdoll and animation.
 */
#include "aiming/PlayerController.h"

#include <algorithm>
#include <span>

#include "aiming/Bullet.h"
#include "aiming/CurveShotHelper.h"
#include "aiming/DrawCurveShotController.h"
#include "aiming/PlayerAnimatorController.h"
#include "audio/AudioManager.h"
#include "camera/CameraTimeLineController.h"
#include "camera/VirtualCameraManager.h"
#include "core/GameController.h"
#include "core/ObjectPoolingManager.h"
#include "core/StageManager.h"
#include "core/TargetManager.h"
#include "core/Utility.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/components/TrailRenderer.h"
#include "progress/Progress.h"
#include "stages/WindowController.h"
#include "targets/Enemy.h"
#include "ui/MainUiController.h"
#include "ui/SkinController.h"
#include "ui/TutorialPanel.h"

namespace {

// Read anew at each call, so a newly equipped skin counts from the next launch.
int UseSkin() { return Progress::Current().Get(Progress::UseSkin); }

}  // namespace

bool PlayerController::IsLastShot() {
  // Every living target's lives are counted while the player aims, so the shot that can end the
  // stage is the one released with exactly one life left.
  GameController* game = GameController::Instance();
  TargetManager* targets = TargetManager::Instance();
  // With 2 lives left the answer is false, as it is at 0 or without a target manager; a set `pass`
  // rules a last shot out whatever the count.
  return !(game && game->pass) && targets && targets->targetCount == 1;
}

// Gives the pool, sound and volume for a skin number; numbers without a case, negative ones
// included, get the plain bullet. Skins 5 and 10, for example, share one result. `Fire` uses the
// strings as lookup names, so they must match the pool and sound names letter for letter, and it
// plays this sound just for shots that have no child object.
WeaponShot PlayerController::WeaponOf(int useSkin) {
  switch (useSkin) {
    case 4:
    case 5:
    case 10:
    case 11:
      return {"PlayerBullet", "Revolver", 1.0f};
    case 6:
      return {"Dumbel", "Pistol", 1.0f};
    case 7:
      return {"Shuriken", "Pistol", 1.0f};
    case 8:
      return {"AXE", "Wind", 1.0f};
    case 9:
      return {"Kukri", "Pistol", 1.0f};
    case 12:
      return {"Nunchaku", "Pistol", 1.0f};
    case 13:
      return {"PlayerBullet", "Slienced", 1.0f};
    case 14:
      return {"PlayerBullet", "SliverBullet", 1.3f};
    default:
      return {"PlayerBullet", "Pistol", 1.0f};
  }
}

void PlayerController::Awake() {
  // A duplicate stops here and leaves its buffers and ragdoll untouched.
  if (!SingletonInitialize()) return;
  stageTargets.reserve(TargetListCapacity);
  // Taking a stroke over at each release then copies into room already made.
  releasedStroke.Reserve(DrawCurveShotController::ReservedPoints);
  if (RagdollController* body = ragdoll.Get()) body->OffRagdoll();
}

void PlayerController::Start() {
  SkinController* skins = SkinController::Instance();
  const int skin = UseSkin();
  // A number outside the list leaves the body's look as it is: with 3 skins, 0 to 2 are applied
  // and 3 is not.
  if (skins && skin >= 0 && static_cast<std::size_t>(skin) < skins->skins.size()) {
    ApplySkin(skins->skins[static_cast<std::size_t>(skin)]);
  }
}

void PlayerController::OnDisable() {
  isLastAttack = false;
  // With the reference gone, the delayed camera step of an earlier `Fire` no longer finds its
  // bullet here and does nothing.
  lastShot = nullptr;
}

void PlayerController::OnTriggerEnter(sa::Collider& other) {
  if (WindowController* window = other.GetGameObject().GetComponent<WindowController>())
    window->OnInteraction();
}

void PlayerController::FireAction(const Stroke& stroke) {
  if (TutorialPanel::IsCardUp()) return;
  if (state != STATE::IDLE) return;
  // Held until `Fire` sets IDLE again, so a second release in between is dropped and cannot
  // replace the stroke about to be flown.
  state = STATE::FIRE;
  // Copied because the recorder empties its own stroke when the next one starts, which may happen
  // before `Fire` reads the points.
  releasedStroke = stroke;
  // An earlier last shot still out has missed by now; hand it back before this one is judged,
  // so that its hand-back cannot undo this shot's slow motion.
  EndLastShot();

  GameController* game = GameController::Instance();
  bool last = false;
  if (game && game->pass) {
    Utility::SetTimeScale(Utility::fireTimeScale);
  } else if (IsLastShot()) {
    last = true;
    Utility::SetTimeScale(Utility::LastFireSlowTimeScale);
    if (CameraTimeLineController* cutscenes = CameraTimeLineController::Instance()) {
      cutscenes->Play(CameraTimeLineType::LastFire);
    }
  } else {
    Utility::SetTimeScale(Utility::fireTimeScale);
  }
  // Written after `EndLastShot`, which relies on the old value to recognise the earlier shot and
  // may clear it.
  isLastAttack = last;
  // An ordinary shot drops whatever is left of an earlier last shot; for a last shot `Fire` fills
  // in the reference and the watch itself.
  if (!last) {
    lastShot = nullptr;
    if (StopLastCameraCheck* check = lastShotCheck.Get()) check->Release();
  }

  if (PlayerAnimatorController* animation = PlayerAnimatorController::Instance())
    animation->FireAction(releasedStroke.isRight);
}

void PlayerController::Fire() {
  sa::Engine& engine = sa::Engine::Current();
  if (GameController* game = GameController::Instance()) game->HpaTic(HapticPattern::Success);
  const float lifetime = BulletLifetime;
  // Read in place: nothing below changes the stroke, and a copy would allocate on every shot.
  const std::vector<sa::Vec3>& points = releasedStroke.points;
  const WeaponShot weapon = WeaponOf(UseSkin());
  ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
  // An empty path is caught before `front()` is evaluated, which would be undefined on an empty
  // vector.
  sa::GameObject* shot = pools && !points.empty()
                             ? pools->GetObject(std::string(weapon.pool), points.front(), lifetime)
                             : nullptr;
  if (!shot) {
    // An exhausted pool or a stroke without a path fires nothing; the agent may aim again.
    sa::log::Warning("agent: nothing to fire (pool \"" + std::string(weapon.pool) + "\", " +
                     std::to_string(points.size()) + " path points)");
    state = STATE::IDLE;
    return;
  }
  sa::TweenEngine& tweens = engine.Tweens();
  sa::Transform& transform = shot->GetTransform();
  // A reused object may still carry the path tween of its previous flight, which would compete
  // with the new one for its position.
  tweens.KillTarget(transform);
  transform.SetPosition(points.front());
  // Cleared after the object has been moved, so the trail does not draw a streak from its old
  // place to the gun.
  if (auto* trail = shot->GetComponent<sa::render::TrailRenderer>()) trail->Clear();
  // A copy that came back on its own and goes out again is listed once: the list stays as
  // short as the pool.
  if (std::find(playerBullet.begin(), playerBullet.end(), sa::Ref<sa::GameObject>(shot)) ==
      playerBullet.end())
    playerBullet.emplace_back(shot);

  PlayerAnimatorController* hands = PlayerAnimatorController::Instance();
  sa::Transform& gun = hands ? hands->GetGun() : GetTransform();
  // A child object marks a shot that spins and whistles in flight; a shot without one plays its
  // weapon sound once at the gun.
  if (shot->ChildCount() > 0) {
    // The sign follows the firing hand, so left and right throws spin in opposite directions.
    const float spin = hands && hands->IsRightGun() ? SpinDegrees : -SpinDegrees;
    sa::Transform& blade = shot->Child(0).GetTransform();
    // `RetrunBullets` stops the tweens of the shot but not those of its child, so an endless spin
    // from an earlier throw can still be running and would add to this one.
    tweens.KillTarget(blade);
    tweens.LocalRotate(blade, {spin, 0, 0}, SpinPeriod, sa::RotateMode::LocalAxisAdd)
        .SetEase(sa::Ease::Linear)
        .SetLoops(-1);
    (void)engine.Routines().Start(*this, LoopWind(shot));
  } else if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlayEffectSoundStart(weapon.sound, weapon.volume, gun);
  }
  if (pools) pools->GetParticleObject("Bullet", gun.Position());

  sa::Ref<Bullet> flying = shot->GetComponent<Bullet>();
  // The flight starts where the object stands, on the first point: listing that point again would
  // make a zero-length first segment, which a Catmull-Rom curve turns into a hook back toward the gun.
  const std::span<const sa::Vec3> ahead =
      points.size() > 1 ? std::span<const sa::Vec3>(points).subspan(1) : std::span<const sa::Vec3>(points);
  // Speed based, so a path twice as long takes twice the time. With points G, A, B the object
  // stands on G and flies to A and B; a path of one point keeps that point so the list is not
  // empty.
  tweens
      .Path(transform, ahead, Utility::bulletSpeed,
            {.type = sa::PathType::CatmullRom, .mode = sa::PathMode::World, .resolution = PathResolution})
      .SetSpeedBased()
      .SetEase(sa::Ease::Linear)
      .SetLookAt(sa::PathLookAheadMinimum)
      .OnComplete([flying] {
        // At the end of the drawn path the bullet takes over its own movement, provided it still
        // exists.
        if (Bullet* bullet = flying.Get()) bullet->ForwadGo();
      });

  // Judged at the release and still true now: a shot already flying may have taken a life since.
  if (isLastAttack && IsLastShot()) {
    // Identifies this object to `MissLastShot` and to the delayed step below, which both ignore
    // any other bullet.
    lastShot = shot;
    StopLastCameraCheck* check = lastShotCheck.Get();
    if (Enemy* target = LastLivingTarget(); check && target) check->Watch(*target, gun.Position());
    // One reference captured, so the callback is stored without a heap block.
    sa::Ref<sa::GameObject> followed = shot;
    // The HUD line and the follow camera wait for this delay, and the conditions are checked again
    // afterwards because the flight goes on meanwhile.
    tweens.CreateSequence().AppendInterval(LastFireCameraDelay).AppendCallback([followed] {
      // A short shot may already have won the stage, or missed, inside the delay.
      PlayerController* player = PlayerController::Instance();
      TargetManager* targets = TargetManager::Instance();
      sa::GameObject* bullet = followed.Get();
      // Comparing with `lastShot` drops the step when the shot was handed back or a later one took
      // its place; the active test covers a bullet that has been switched off.
      if (!player || !bullet || player->lastShot.Get() != bullet || !bullet->ActiveSelf()) return;
      if (!targets || targets->targetCount <= 0) return;
      if (MainUiController* hud = MainUiController::Instance()) hud->SetLine(true);
      if (VirtualCameraManager* cameras = VirtualCameraManager::Instance()) {
        cameras->LastFireAction(bullet, LastFireFieldOfView);
      }
    });
  }
  // Set at launch, not at impact, so the agent can fire again while this bullet is still flying.
  state = STATE::IDLE;
}

// The reference is taken by value because the routine is suspended between frames and must keep
// its own copy.
sa::Routine PlayerController::LoopWind(sa::Ref<sa::GameObject> object) {
  sa::SequenceHandle whistle = sa::Engine::Current()
                                   .Tweens()
                                   .CreateSequence()
                                   .AppendCallback([] {
                                     AudioManager* audio = AudioManager::Instance();
                                     PlayerAnimatorController* hands = PlayerAnimatorController::Instance();
                                     // The gun is looked up at each repeat, so the whistle comes
                                     // from the hand in use at that moment rather than from the
                                     // flying object.
                                     if (audio && hands)
                                       audio->PlayEffectSoundStart("Wind", WindVolume, hands->GetGun());
                                   })
                                   .AppendInterval(WindInterval)
                                   .SetLoops(WindCount)
                                   .SetTarget(sa::TweenTarget::Of(*this));
  for (;;) {
    sa::GameObject* watched = object.Get();
    // Checked once per frame, so the whistle is cut when the object is destroyed or switched off.
    // If the repeats run out first, the routine goes on watching until then.
    if (!watched || !watched->IsActiveInHierarchy()) {
      whistle.Kill();
      co_return;
    }
    co_await sa::NextFrame{};
  }
}

void PlayerController::RetrunBullets() {
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
  for (const sa::Ref<sa::GameObject>& fired : playerBullet) {
    sa::GameObject* shot = fired.Get();
    if (!shot) continue;
    // Stopped before the object goes back, or the path would keep moving it while it waits in the
    // pool.
    tweens.KillTarget(shot->GetTransform());
    if (pools) pools->ReturnObject(shot);
  }
  playerBullet.clear();
}

void PlayerController::MissLastShot(const sa::GameObject& bullet) {
  TargetManager* targets = TargetManager::Instance();
  // Lets through just the bullet recorded as the last shot. The miss of an ordinary bullet, or a
  // second report for the same one, changes nothing.
  if (!isLastAttack || lastShot.Get() != &bullet || !targets) return;
  if (targets->targetCount <= 0) {
    // It won the stage: nothing to hand back, and nothing left to watch.
    lastShot = nullptr;
    // `isLastAttack` stays set after a win; the next accepted `FireAction` writes it anew and
    // `OnDisable` clears it.
    return;
  }
  isLastAttack = false;
  lastShot = nullptr;
  if (StopLastCameraCheck* check = lastShotCheck.Get()) check->Release();
  if (MainUiController* hud = MainUiController::Instance()) hud->LineOff();
  if (CameraTimeLineController* cutscenes = CameraTimeLineController::Instance()) cutscenes->Stop();
  if (VirtualCameraManager* cameras = VirtualCameraManager::Instance()) cameras->EndLastFireAction();
  // Ends the slow motion `FireAction` began for the last shot. When called through `EndLastShot`,
  // `FireAction` then sets the scale for the new shot.
  Utility::SetTimeScale(Utility::DefualtTimeScale);
}

void PlayerController::EndLastShot() {
  // Does nothing when no last shot is recorded or its object has been destroyed.
  if (const sa::GameObject* bullet = lastShot.Get()) MissLastShot(*bullet);
}

Enemy* PlayerController::LastLivingTarget() {
  const StageManager* stages = StageManager::Existing();
  Stage* stage = stages ? stages->CurrentStage() : nullptr;
  if (!stage) return nullptr;
  // The buffer is reused between calls, so it is emptied first to keep pointers from an earlier
  // stage out of the search. Its contents are good for this call alone.
  stageTargets.clear();
  stage->GetGameObject().GetComponentsInChildren(stageTargets);
  for (Enemy* target : stageTargets) {
    // Takes the first match in the order the stage returns its children. Both tests must hold, so
    // a target marked dead is passed over even with life left.
    if (!target->isDie && target->life > 0) return target;
  }
  return nullptr;
}

void PlayerController::Death(const FailCause& cause) {
  if (RagdollController* body = ragdoll.Get()) body->OnRagdoll();
  // Stops movement tweens on this transform, which would otherwise keep dragging the body along
  // while the ragdoll has it.
  sa::Engine::Current().Tweens().KillTarget(GetTransform());
  if (CurveShotHelper* aiming = CurveShotHelper::Instance()) aiming->OffCurveShot();
  if (PlayerAnimatorController* animation = PlayerAnimatorController::Instance()) {
    // A running animator would go on posing the limbs against the ragdoll, so it stays off until
    // `Reset`.
    if (sa::Animator* animator = animation->animator.Get()) animator->SetEnabled(false);
  }
  if (StageManager* stages = StageManager::Instance()) stages->StageFailed(cause);
}

// Undoes the ragdoll and the disabled animator of `Death`; the tweens and the aiming that were
// ended there are not restarted.
void PlayerController::Reset() {
  if (RagdollController* body = ragdoll.Get()) body->OffRagdoll();
  if (PlayerAnimatorController* animation = PlayerAnimatorController::Instance()) {
    if (sa::Animator* animator = animation->animator.Get()) animator->SetEnabled(true);
  }
}

void PlayerController::UpdateSkin(const sa::render::Material& skin, int skinNumber) {
  (void)skinNumber;
  // The look comes from the material passed in, while the weapons are refreshed separately by the
  // animation controller.
  ApplySkin(skin);
  if (PlayerAnimatorController* animation = PlayerAnimatorController::Instance()) animation->UpdateSkin();
}

void PlayerController::ApplySkin(const sa::render::Material& skin) {
  sa::render::MeshRenderer* body = render.Get();
  if (!body) return;
  // Copies two values into the renderer and leaves its other settings alone, including the outline
  // switch used for highlights.
  body->color = skin.color;
  body->emission = skin.emission;
}
