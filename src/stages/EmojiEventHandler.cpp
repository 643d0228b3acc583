/*
 * Reacts to a bullet entering the trigger by starting a routine that waits, pays a bystander's
 * bonus and shows the emoji. The display runs on tweens tied to the emoji's transform: an endless
 * wobble, and a sequence that holds and then fades. Opacity goes through SetAlpha, which rebuilds
 * each part's colour from those noted in Awake.
 */
#include "stages/EmojiEventHandler.h"

#include "aiming/PlayerController.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/tween/TweenEngine.h"
#include "ui/SuccessedPennel.h"

namespace {

sa::TweenEngine& Tweens() { return sa::Engine::Current().Tweens(); }

}  // namespace

void EmojiEventHandler::Awake() {
  sa::GameObject* face = emoji.Get();
  if (!face) return;
  std::vector<sa::render::MeshRenderer*> found;
  face->GetComponentsInChildren(found, true);
  // Both lists are filled in step, because SetAlpha pairs a part with its colour by index.
  parts.clear();
  partColors.clear();
  for (sa::render::MeshRenderer* part : found) {
    parts.emplace_back(part);
    partColors.push_back(part->color);
  }
}

void EmojiEventHandler::OnDisable() {
  if (sa::GameObject* face = emoji.Get()) face->SetActive(false);
}

void EmojiEventHandler::OnTriggerEnter(sa::Collider& other) {
  if (!other.GetGameObject().CompareTag("Bullet")) return;
  (void)sa::Engine::Current().Routines().Start(*this, StartEmoji());
}

sa::Routine EmojiEventHandler::StartEmoji() {
  co_await sa::WaitSeconds{Delay};
  // Checked after the wait, so a target killed by this same bullet within the delay shows no
  // emoji.
  if (const TargetController* target = mine.Get(); target && target->isDie) co_return;
  PayBonus();
  ShowEmoji();
}

void EmojiEventHandler::PayBonus() {
  const sa::GameObject* parent = GetGameObject().Parent();
  people = parent ? parent->GetComponent<People>() : nullptr;
  // The flag is set only after the panel has taken the money, so a pass that finds no panel leaves
  // the bonus payable later.
  if (!people || isBonusMoneyGet) return;
  SuccessedPennel* panel = SuccessedPennel::Instance();
  if (!panel) return;
  panel->AddBonusMoney(BonusMoney);
  isBonusMoneyGet = true;
}

void EmojiEventHandler::ShowEmoji() {
  sa::GameObject* face = emoji.Get();
  if (!face) return;
  sa::Transform& transform = face->GetTransform();
  // Ends the wobble and fade of an earlier showing before opacity is reset, since an old fade
  // would keep lowering it.
  Tweens().KillTarget(transform);
  SetAlpha(1);
  if (const PlayerController* agent = PlayerController::Instance()) {
    const sa::Vec3 toward = agent->GetTransform().Position() - transform.Position();
    // LookAt needs a direction, so a position practically equal to the agent's keeps the current
    // rotation.
    if (glm::dot(toward, toward) > 1e-8f) transform.LookAt(agent->GetTransform().Position());
  }
  face->SetActive(true);
  // Turned away and tipped back, its face (drawn on its back) looks up at the camera behind the agent.
  transform.SetLocalEulerAngles(transform.LocalEulerAngles() + sa::Vec3(45, 180, 0));

  Tweens()
      .LocalRotate(transform, {0, 0, WobbleDegrees}, WobbleSeconds, sa::RotateMode::LocalAxisAdd)
      .SetEase(sa::Ease::Linear)
      .SetLoops(-1, sa::LoopType::Yoyo);
  // The tween callbacks hold a Ref instead of a bare this, and check it on each call because the
  // handler may be gone by then.
  sa::Ref<EmojiEventHandler> self(this);
  const sa::TweenHandle fade = Tweens()
                                   .To(
                                       sa::TweenTarget::Of(transform),
                                       [self] {
                                         const EmojiEventHandler* handler = self.Get();
                                         return handler ? handler->alpha : 0.0f;
                                       },
                                       [self](float value) {
                                         if (EmojiEventHandler* handler = self.Get())
                                           handler->SetAlpha(value);
                                       },
                                       0.0f, FadeSeconds)
                                   .SetEase(sa::Ease::Linear);
  // Known by the emoji's transform too, so a bullet that comes again before the fade ends
  // starts the emoji afresh instead of fading it early.
  Tweens()
      .CreateSequence()
      .SetTarget(sa::TweenTarget::Of(transform))
      .AppendInterval(HoldSeconds)
      .Append(fade);
}

void EmojiEventHandler::SetAlpha(float value) {
  alpha = value;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    sa::render::MeshRenderer* part = parts[i].Get();
    if (!part) continue;
    // Starts from the noted colour and replaces only its alpha, so repeated fades never alter the
    // part's red, green or blue.
    sa::Color color = partColors[i];
    color.a = value;
    part->color = color;
  }
}
