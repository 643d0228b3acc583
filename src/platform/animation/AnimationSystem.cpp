#include "platform/animation/AnimationSystem.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/base/Assert.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace sa {
AnimationSystem::AnimationSystem(World& world) : world(world), animators(world.LiveOfType<Animator>()) {
  SA_ASSERT(Of(world) == nullptr, "animation: a scene world has at most one animation system");
  world.Services().Provide(*this);
}

AnimationSystem::~AnimationSystem() { world.Services().Withdraw(*this); }

AnimationSystem* AnimationSystem::Of(const World& world) { return world.Services().Find<AnimationSystem>(); }

void AnimationSystem::SetLibrary(AnimatorLibrary* newLibrary) {
  library = newLibrary;
  failedPaths.clear();
}

bool AnimationSystem::ProvideController(Animator& animator) {
  if (animator.Controller()) return true;
  const std::string& path = animator.ControllerPath();
  if (!library || path.empty() || failedPaths.contains(path)) return false;
  Result<std::shared_ptr<const AnimatorController>> loaded = library->LoadController(path);
  if (!loaded) {
    // One line per broken file, not one per animator and frame: the game goes on without it.
    failedPaths.emplace(path);
    log::Error("animation: " + animator.GetGameObject().Path() +
               ": Animator.controller: " + loaded.GetError().message);
    return false;
  }
  animator.SetController(std::move(loaded).Value());
  return true;
}

void AnimationSystem::OnAnimate(const Time& time) {
  const float deltaTime = time.DeltaTime();
  // Behaviours may enable, disable or create components: the list can grow (and move) while
  // we walk it, so it is indexed afresh each time and its new tail left for next frame.
  const std::size_t count = animators.Size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* animator = animators[i];
    if (!animator) continue;
    if (!animator->Controller() && !animator->ControllerPath().empty()) ProvideController(*animator);
    if (animator->HasStarted()) animator->Advance(deltaTime);
  }
}

}  // namespace sa
