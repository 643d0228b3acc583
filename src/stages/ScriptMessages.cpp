#include "stages/ScriptMessages.h"

#include <typeinfo>

#include "core/Stage.h"
#include "core/StageController.h"
#include "core/StageManager.h"
#include "platform/base/TypeName.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace ScriptMessages {
namespace {

const sa::ComponentRegistry* Registry() {
  if (!sa::Engine::Exists()) return nullptr;
  const sa::TemplateLibrary* templates = sa::Engine::Current().Templates();
  return templates ? &templates->Registry() : nullptr;
}

// "Type.field", read from the field list the content loader uses, so the name is the one the
// designer writes.
std::string TypeAndField(sa::Component& script, const void* field) {
  const sa::ComponentRegistry* registry = Registry();
  const sa::ComponentType* type = registry ? registry->TypeOf(script) : nullptr;
  if (!type) return sa::ReadableTypeName(typeid(script)) + ": a field";
  for (const sa::FieldInfo& info : type->fields) {
    if (info.address(script) == field) return type->name + "." + info.name;
  }
  return type->name + ": a field";
}

// The stage the script belongs to and the script's object inside it: the template of its slot
// and the path from the stage's root, or the whole path when it is in no slot.
std::string StageAndObject(const sa::Component& script) {
  const sa::GameObject& object = script.GetGameObject();
  const Stage* stage = object.GetComponentInParent<Stage>();
  if (!stage) return object.Path();
  const sa::GameObject& root = stage->GetGameObject();
  const std::string inside = "/" + root.Name() + object.Path().substr(root.Path().size());
  const sa::GameObject* slot = root.Parent();
  if (!slot || !slot->Parent() || !slot->Parent()->GetComponent<StageController>()) return object.Path();
  const int index = static_cast<int>(slot->SiblingIndex());
  return "stages/" + StageManager::StagePath(index) + ".json (slot " + std::to_string(index) + "): " + inside;
}

}  // namespace

std::string FieldPlace(sa::Component& script, const void* field) {
  return StageAndObject(script) + ": " + TypeAndField(script, field);
}

void FieldError(sa::Component& script, const void* field, std::string_view problem) {
  sa::log::Error("stage script: " + FieldPlace(script, field) + ": " + std::string(problem));
}

}  // namespace ScriptMessages
