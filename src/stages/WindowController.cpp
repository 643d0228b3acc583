#include "stages/WindowController.h"

#include "aiming/PlayerAnimatorController.h"
#include "aiming/PlayerController.h"
#include "audio/AudioManager.h"

namespace {

constexpr float GlassVolume = 0.7f;
constexpr float GlassPitch = 0.9f;

}  // namespace

void WindowController::Awake() {
  shardPoses.clear();
  if (const sa::GameObject* holder = windows.Get()) {
    shardPoses.reserve(holder->ChildCount());
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
      sa::GameObject& shard = holder->Child(i);
      const sa::Transform& pose = shard.GetTransform();
      shardPoses.push_back({sa::Ref<sa::GameObject>(&shard), pose.LocalPosition(), pose.LocalRotation()});
    }
  }
  Interaction::Awake();
}

void WindowController::OnDisable() {
  if (sa::GameObject* holder = windows.Get()) holder->SetActive(false);
  if (sa::GameObject* pane = full.Get()) pane->SetActive(true);
  // NOTE: the prop's reset reaches its direct children only, and the shards are a level
  // further down; without this a retried stage would shatter into shards lying where the last
  // attempt threw them.
  for (const ShardPose& pose : shardPoses) {
    sa::GameObject* shard = pose.shard.Get();
    if (!shard) continue;
    if (auto* body = shard->GetComponent<sa::Rigidbody>()) {
      body->SetVelocity({0, 0, 0});
      body->SetAngularVelocity({0, 0, 0});
      body->SetKinematic(true);
      body->SetConstraints(sa::RigidbodyConstraints::FreezeAll);
    }
    shard->GetTransform().SetLocalPosition(pose.position);
    shard->GetTransform().SetLocalRotation(pose.rotation);
  }
  Interaction::OnDisable();
}

void WindowController::OnInteraction() {
  if (isUse) return;
  AudioManager* audio = AudioManager::Instance();
  if (PlayerAnimatorController* hands = PlayerAnimatorController::Instance(); audio && hands) {
    audio->PlayEffectSoundStart("GlassBreak", GlassVolume, hands->GetGun(), GlassPitch, false);
  }
  isUse = true;
  sa::GameObject* holder = windows.Get();
  if (holder) holder->SetActive(true);
  if (sa::GameObject* pane = full.Get()) pane->SetActive(false);
  if (!holder) return;

  const PlayerController* player = PlayerController::Instance();
  for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
    child = &holder->Child(i);
    rb = child->GetComponent<sa::Rigidbody>();
    sa::Rigidbody* body = rb.Get();
    if (!body) continue;
    body->SetKinematic(false);
    body->SetConstraints(sa::RigidbodyConstraints::None);
    // Without an agent there is nobody to fly from: the shards just fall out of the frame.
    if (player) body->AddExplosionForce(BlastForce, player->GetTransform().Position(), BlastRadius);
  }
}
