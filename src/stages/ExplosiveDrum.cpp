#include "stages/ExplosiveDrum.h"

#include <glm/geometric.hpp>

#include "audio/AudioManager.h"
#include "camera/VirtualCameraManager.h"
#include "core/Stage.h"
#include "core/StageManager.h"
#include "core/TargetManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenEngine.h"
#include "platform/vcam/VirtualCamera.h"
#include "targets/CarController.h"
#include "targets/Enemy.h"
#include "targets/People.h"

namespace {

// Enough for a chain of drums among a crowd: the blast's lists never grow in play below this.
constexpr std::size_t ExpectedFinds = 64;
constexpr std::size_t ExpectedCatches = 16;

}  // namespace

void ExplosiveDrum::Awake() {
  Interaction::Awake();
  found.reserve(ExpectedFinds);
  caught.reserve(ExpectedFinds);
  interactions.reserve(ExpectedCatches);
  sa::GameObject& self = GetGameObject();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    sa::Rigidbody* piece = self.Child(i).GetComponent<sa::Rigidbody>();
    if (piece && piece->IsKinematic()) kinematicPieces.emplace_back(piece);
  }
}

void ExplosiveDrum::OnEnable() {
  Interaction::OnEnable();
  if (isMonster) {
    if (TargetManager* targets = TargetManager::Instance()) targets->AddTarget();
  }
  const sa::GameObject* zone = boomRangeEffect.Get();
  isOn = zone && zone->ActiveSelf();
}

void ExplosiveDrum::OnDisable() {
  interactions.clear();
  index = 0;
  CameraMoved() = false;
  if (sa::GameObject* zone = boomRangeEffect.Get()) zone->SetActive(isOn);
  Interaction::OnDisable();
  // The reset froze every piece where it belongs; the ones that ride a falling drum go back to
  // following it.
  for (const sa::Ref<sa::Rigidbody>& piece : kinematicPieces) {
    if (sa::Rigidbody* body = piece.Get()) body->SetKinematic(true);
  }
}

void ExplosiveDrum::Explode() {
  if (isUse) return;
  isUse = true;
  if (sa::GameObject* shown = effect.Get()) shown->SetActive(true);
  if (sa::GameObject* zone = boomRangeEffect.Get()) zone->SetActive(false);
  explosionPos = GetTransform().Position() - sa::Vec3{0, BlastDepth, 0};
  WidenCamera();
  if (AudioManager* audio = AudioManager::Instance())
    audio->PlayEffectSoundStart(ExplosionClip, ExplosionVolume, GetTransform());

  sa::World& world = GetWorld();
  sa::Engine::Current().Physics().OverlapSphere(explosionPos, BlastRadius(), found,
                                                world.Layers().Mask({"Target"}));
  // Deaths run scripts and other blasts before the next collider is handled: each is held by a
  // checked reference, so one switched off on the way is passed over rather than read stale.
  caught.clear();
  for (sa::Collider* collider : found) caught.emplace_back(collider);
  for (const sa::Ref<sa::Collider>& collider : caught) {
    if (sa::Collider* live = collider.Get()) HandleFound(*live);
  }
  caught.clear();

  BlowApart();
  LeaveOnRoad();
}

void ExplosiveDrum::WidenCamera() {
  bool& moved = CameraMoved();
  if (moved) return;
  moved = true;
  VirtualCameraManager* cameras = VirtualCameraManager::Instance();
  const sa::VirtualCamera* camera = cameras ? cameras->GetCamera(VirtualCameraType::Default) : nullptr;
  if (!camera) return;
  defaultField = camera->FieldOfView();
  cameras->SmoothFieldOfView(
      VirtualCameraType::Default, defaultField + CameraWidening, WidenSeconds, [back = defaultField] {
        sa::Engine::Current().Tweens().CreateSequence().AppendInterval(HoldSeconds).AppendCallback([back] {
          if (VirtualCameraManager* manager = VirtualCameraManager::Instance())
            manager->SmoothFieldOfView(VirtualCameraType::Default, back, ReturnSeconds);
        });
      });
}

void ExplosiveDrum::HandleFound(sa::Collider& collider) {
  sa::GameObject& object = collider.GetGameObject();
  if (sa::Rigidbody* body = object.GetComponent<sa::Rigidbody>()) TreatBody(object, *body);
  Interaction* prop = object.GetComponent<Interaction>();
  if (prop && prop != this && !prop->isUse) Catch(*prop);
  if (CarController* car = object.GetComponent<CarController>()) car->BoomCar();
  if (VirtualCameraManager* cameras = VirtualCameraManager::Instance())
    cameras->CameraShake(VirtualCameraType::Default, ShakeAmplitude, ShakeSeconds, false, 0);
}

void ExplosiveDrum::Catch(Interaction& prop) {
  interactions.emplace_back(&prop);
  // A sequence, not a routine: a retry's kill of every tween cancels a go-off still pending.
  sa::Engine::Current()
      .Tweens()
      .CreateSequence()
      .AppendInterval(ChainDelay)
      .AppendCallback([self = sa::Ref<ExplosiveDrum>(this)] {
        if (ExplosiveDrum* drum = self.Get()) drum->SetOffNext();
      });
}

void ExplosiveDrum::SetOffNext() {
  // The list is emptied when the drum is reset; a go-off that outlived it has nothing to do.
  if (index < 0 || static_cast<std::size_t>(index) >= interactions.size()) return;
  const sa::Ref<Interaction> next = interactions[static_cast<std::size_t>(index)];
  // Counted first: the go-off may run far (deaths, scripts, further blasts).
  ++index;
  if (Interaction* prop = next.Get()) prop->OnInteraction();
}

void ExplosiveDrum::BlowApart() {
  sa::GameObject& self = GetGameObject();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    sa::Rigidbody* piece = self.Child(i).GetComponent<sa::Rigidbody>();
    if (!piece) continue;
    // Pieces that ride a drum which can fall are kinematic until it bursts.
    if (piece->IsKinematic()) piece->SetKinematic(false);
    piece->SetConstraints(sa::RigidbodyConstraints::None);
    piece->SetVelocity({0, 0, 0});
    piece->AddExplosionForce(power * PiecePushScale, explosionPos, PiecePushRadius);
  }
}

void ExplosiveDrum::LeaveOnRoad() {
  if (!isRide) return;
  const StageManager* stages = StageManager::Existing();
  const Stage* stage = stages ? stages->CurrentStage() : nullptr;
  if (sa::GameObject* road = stage ? stage->road.Get() : nullptr) GetGameObject().SetParent(road, true);
}

bool ExplosiveDrum::InRange(const sa::GameObject& other) const {
  const sa::Vec3 apart = other.GetTransform().Position() - GetTransform().Position();
  return glm::dot(apart, apart) <= range * range;
}

void ExplosiveDrum::Push(sa::Rigidbody& body) const {
  body.AddExplosionForce(power, explosionPos, BodyPushRadius);
}

bool ExplosiveDrum::IsVictim(const sa::GameObject& other) {
  return other.CompareTag("Target") || other.GetComponent<People>() != nullptr;
}

void ExplosiveDrum::Kill(sa::GameObject& victim) {
  if (sa::Animator* animator = victim.GetComponent<sa::Animator>()) animator->SetEnabled(false);
  if (victim.CompareTag("Target")) {
    if (Enemy* target = victim.GetComponent<Enemy>()) target->Death();
  } else if (People* bystander = victim.GetComponent<People>()) {
    bystander->Death();
  }
}
