/*
 * Lists its children once in Start and, on later enables, reattaches each surviving one with its
 * world pose kept, even if it was moved elsewhere meanwhile.
 */
#include "core/StageTarget.h"

#include "platform/scene/GameObject.h"

void StageTarget::Start() {
  targets.clear();
  for (std::size_t i = 0; i < GetGameObject().ChildCount(); ++i)
    targets.emplace_back(&GetGameObject().Child(i));
  len = static_cast<int>(targets.size());
}

void StageTarget::OnEnable() {
  for (const sa::Ref<sa::GameObject>& target : targets) {
    sa::GameObject* object = target.Get();
    if (!object) continue;
    object->SetParent(nullptr, true);
    object->SetParent(&GetGameObject(), true);
  }
}
