/*
 * Builds the plain-text list of the component types in a registry, with the name, type and default
 * value of their designer fields. ComponentListing works in two passes: it first creates one
 * component per type and records which C++ type belongs to which content name, then writes the
 * text. The helpers turn a field's kind into words and its value in a fresh component into text.
 * The order matters, because a reference field may name a type that comes later in the list.
 */
#include "app/ComponentList.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <typeindex>

#include "core/KillEvent.h"
#include "platform/base/TypeName.h"
#include "platform/content/FieldCodec.h"

namespace sa::app {
namespace {

// The content name of a referenced type: its registered name, or for a base that content
// never names itself (KillEvent, Interaction) its class name.
std::string TargetName(const FieldInfo& field, const std::map<std::type_index, std::string>& registered) {
  // The lookup goes by C++ type, so it works only once the map is filled; a field without a target
  // type gets the general words.
  if (!field.target) return "a component";
  const auto it = registered.find(std::type_index(*field.target));
  return it != registered.end() ? it->second : ReadableTypeName(*field.target);
}

std::string KindWords(const FieldInfo& field, const std::map<std::type_index, std::string>& registered) {
  switch (field.kind) {
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Int:
      // An enum is written as its number range: enumCount 4 gives "int 0..3", and a count of 0
      // marks a plain int.
      return field.enumCount > 0 ? "int 0.." + std::to_string(field.enumCount - 1) : "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::String:
      return "string";
    case FieldKind::Vec2:
      return "vec2";
    case FieldKind::Vec3:
      return "vec3";
    case FieldKind::Color:
      return "color";
    case FieldKind::ObjectRef:
      return "path";
    case FieldKind::ComponentRef:
      return "path to " + TargetName(field, registered);
    case FieldKind::IntList:
      return "int list";
    case FieldKind::FloatList:
      return "float list";
    case FieldKind::StringList:
      return "string list";
    case FieldKind::Vec3List:
      return "vec3 list";
    case FieldKind::ObjectRefList:
      return "path list";
    case FieldKind::ComponentRefList:
      return "path list to " + TargetName(field, registered);
  }
  // Reached only by a kind that has no case above.
  return "?";
}

bool HoldsFloats(FieldKind kind) {
  return kind == FieldKind::Float || kind == FieldKind::Vec2 || kind == FieldKind::Vec3 ||
         kind == FieldKind::Color || kind == FieldKind::FloatList || kind == FieldKind::Vec3List;
}

// A value as content writes it; numbers of float fields in their shortest form ("0.3", not
// the double the float widens to).
std::string ValueText(const Json& value, bool floats) {
  // Arrays recurse with the same flag, so a vec3 field prints as "[0, 0.3, 1]".
  if (value.is_array()) {
    std::string text = "[";
    for (std::size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + ValueText(value[i], floats);
    return text + "]";
  }
  if (floats && value.is_number()) {
    char buffer[32];
    // Narrowing back to float first is what makes the digits short, since to_chars writes the
    // fewest that read back as the same float.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value.get<float>());
    return error == std::errc{} ? std::string(buffer, end) : value.dump();
  }
  return value.dump();
}

std::string DefaultText(const FieldInfo& field, Component& fresh) {
  // References are answered before WriteField is called, so a fresh component's references are not
  // written out as values.
  if (IsReferenceKind(field.kind)) {
    const bool list = field.kind == FieldKind::ObjectRefList || field.kind == FieldKind::ComponentRefList;
    return list ? "[]" : "none";
  }
  return ValueText(WriteField(field, fresh), HoldsFloats(field.kind));
}

}  // namespace

std::string ComponentListing(const ComponentRegistry& registry) {
  const std::vector<std::string> names = registry.Names();
  // A fresh component of each type: its defaults, and the type a reference to it names.
  std::map<std::string, std::unique_ptr<Component>> fresh;
  std::map<std::type_index, std::string> registered;
  for (const std::string& name : names) {
    std::unique_ptr<Component> made = registry.Find(name)->create();
    // typeid gives the created object's own class, not Component. This has to come before the move
    // below, which leaves `made` empty. If two names create the same class, emplace keeps the
    // first name.
    registered.emplace(std::type_index(typeid(*made)), name);
    fresh.emplace(name, std::move(made));
  }
  std::string out = "Component types content may name (" + std::to_string(names.size()) +
                    "), each with its designer fields: name, type, default.\n"
                    "A path names an object from the template's root (\"/Stage/Group1\"); "
                    "\"none\" is an unset reference.\n";
  // Second pass: `registered` is complete by now, so KindWords can name types from anywhere in the
  // list.
  for (const std::string& name : names) {
    const ComponentType& type = *registry.Find(name);
    out += "\n" + name;
    // A kill script's groups are fields like any other; which of them it plays is what a
    // designer must set, and what the stage's roundNumber counts.
    if (const auto* kill = dynamic_cast<const KillEvent*>(fresh.at(name).get());
        kill && !kill->PhaseGroups().empty()) {
      out += "  (kill script; its phases play";
      for (const char* group : kill->PhaseGroups()) out += std::string(" ") + group;
      out += ")";
    }
    out += "\n";
    if (type.fields.empty()) {
      out += "  (no designer fields)\n";
      continue;
    }
    // The widths are measured per type, so the columns line up within one component's block but
    // not between blocks.
    std::size_t nameWidth = 0;
    std::size_t kindWidth = 0;
    std::vector<std::string> kinds;
    for (const FieldInfo& field : type.fields) {
      kinds.push_back(KindWords(field, registered));
      nameWidth = std::max(nameWidth, field.name.size());
      kindWidth = std::max(kindWidth, kinds.back().size());
    }
    for (std::size_t i = 0; i < type.fields.size(); ++i) {
      const FieldInfo& field = type.fields[i];
      // Pads to the widest entry plus two spaces: with nameWidth 10, a name of 5 letters is
      // followed by 7 spaces.
      out += "  " + field.name + std::string(nameWidth - field.name.size() + 2, ' ') + kinds[i] +
             std::string(kindWidth - kinds[i].size() + 2, ' ') + DefaultText(field, *fresh.at(name)) + "\n";
    }
  }
  return out;
}

}  // namespace sa::app
