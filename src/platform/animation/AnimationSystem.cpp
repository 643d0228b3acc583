#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace sa {

void AnimationSystem::OnAnimate(const Time& time) {
  const float deltaTime = time.DeltaTime();
  // Behaviours may enable, disable or create components: the live list can grow (and move)
  // while we walk it, so it is indexed afresh each time and its new tail left for next frame.
  const std::vector<Component*>& live = world.LiveComponents();
  const std::size_t count = live.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = live[i];
    if (!component || !component->HasStarted()) continue;
    if (auto* animator = dynamic_cast<Animator*>(component)) animator->Advance(deltaTime);
  }
}

}  // namespace sa
