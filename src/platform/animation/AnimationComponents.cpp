/*
 * Adds `Animator`, and no other type, to the given registry.
 */
#include "platform/animation/AnimationComponents.h"

#include "platform/animation/Animator.h"

namespace sa {

void RegisterAnimationComponents(ComponentRegistry& registry) { registry.Register<Animator>(); }

}  // namespace sa
