/*
 * Builds object trees and whole scenes from JSON resources. `Load` parses a file and keeps the
 * result, then `Instantiate` or `InstantiateScene` sets up one `Build`, whose `Node` recurses
 * through children and prefabs below an inactive holder object. Reference fields are queued during
 * that walk, because a path may name an object that does not exist yet, and `ResolveReferences`
 * fills them once the tree stands. Problems are gathered as text lines, and if there are some the
 * holder is destroyed and the lines come back joined as one error. `Validate` runs the same builds
 * in a throwaway world and splits that error into lines again.
 */
#include "platform/content/TemplateLibrary.h"

#include <cmath>
#include <filesystem>
#include <set>

#include "platform/content/FieldCodec.h"
#include "platform/log/Log.h"

namespace sa {
namespace {

const std::set<std::string, std::less<>> NodeKeys = {
    "name",       "tag",      "layer",  "active",    "position", "rotation", "scale",
    "components", "children", "prefab", "overrides", "comment",  "under"};

// The name a node gives its object; a missing or malformed name is reported by `Properties`.
std::string NameOf(const Json& node) {
  // Both fallbacks serve the paths in messages as well: a node that is not an object shows as "?",
  // and one without a usable name is shown and created as "GameObject".
  if (!node.is_object()) return "?";
  auto it = node.find("name");
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string("GameObject");
}

}  // namespace

/// One instantiation: the world it builds in, the problems found and the references waiting
/// for the tree to be complete.
struct TemplateLibrary::Build {
  // A reference field whose paths are read but not yet looked up. `field` points into the
  // registered component type, so that type's fields must stay in place until `ResolveReferences`
  // has run. `scope` is a copy, which lets `InstantiateScene` swap it for one reference without
  // touching the others.
  struct PendingReference {
    Ref<Component> component;
    const FieldInfo* field;
    std::vector<std::string> paths;
    std::vector<Ref<GameObject>> scope;  ///< roots the paths start from
    std::string where;                   ///< message prefix naming file, object and field
  };

  TemplateLibrary& library;
  World& world;
  std::vector<std::string> errors;
  std::vector<PendingReference> references;
  // The caller seeds this with the resource being built, so a prefab that leads back to that file
  // is caught as well. Paths are compared as plain text.
  std::vector<std::string> prefabStack;  ///< for cycle detection
  int nodeDepth = 0;                     ///< nodes being built, outermost first
  std::size_t objects = 0;               ///< objects created so far
  std::size_t colliders = 0;             ///< collider components added so far
  bool overBudget = false;               ///< a budget ran out: building stops

  // Records a problem and returns, so the build can go on and report several mistakes in one run.
  // A line reads like "content: ui/menu.json: /Menu/Title: tag: expected a string". One recorded
  // line is enough for the whole build to be thrown away later.
  void Fail(const std::string& origin, const std::string& objectPath, const std::string& problem) {
    errors.push_back("content: " + origin + ".json: " + objectPath + ": " + problem);
  }

  /// Builds `node` under `parent`; `scope` holds the roots reference paths start from (empty:
  /// this node will be the root of its own scope).
  GameObject* Node(const Json& node, GameObject* parent, const std::string& origin, const std::string& path,
                   std::vector<Ref<GameObject>> scope);
  // Applies just the keys that are present, so a prefab instance keeps the prefab's value for
  // whatever its own node leaves out.
  void Properties(GameObject& object, const Json& node, const std::string& origin, const std::string& path);
  void Components(GameObject& object, const Json& list, const std::string& origin, const std::string& path,
                  const std::vector<Ref<GameObject>>& scope);
  void Fields(Component& component, const ComponentType& type, const Json& values, bool skipType,
              const std::string& origin, const std::string& path, const std::vector<Ref<GameObject>>& scope);
  void Overrides(GameObject& object, const Json& overrides, const std::string& origin,
                 const std::string& path, const std::vector<Ref<GameObject>>& scope);
  void ResolveReferences();
};

// Creates the object itself or takes it from a prefab, then applies this node's properties,
// overrides, components and children in that order. Where it returns nullptr an error has already
// been recorded, so callers need not report it again. Mistakes in single keys or children are
// recorded but do not stop the node.
GameObject* TemplateLibrary::Build::Node(const Json& node, GameObject* parent, const std::string& origin,
                                         const std::string& path, std::vector<Ref<GameObject>> scope) {
  // The budget that ran out has already been reported once; further nodes leave without adding a
  // line.
  if (overBudget) return nullptr;
  if (!node.is_object()) {
    Fail(origin, path, "expected an object node");
    return nullptr;
  }
  // Prefab chains and nested children recurse; both are bounded so hostile content cannot
  // exhaust the stack.
  if (nodeDepth >= TemplateLibrary::MaxNodeDepth) {
    Fail(origin, path, "objects nested more than " + std::to_string(TemplateLibrary::MaxNodeDepth) + " deep");
    return nullptr;
  }
  // The count covers the whole `Build`, so a prefab used ten times counts its objects ten times.
  // Only the branch that creates an object adds to it, not the node that names a prefab.
  if (objects >= TemplateLibrary::MaxObjects) {
    Fail(origin, path,
         "more than " + std::to_string(TemplateLibrary::MaxObjects) + " objects in one template or scene");
    overBudget = true;
    return nullptr;
  }
  // Counts this node through the reference to `nodeDepth` and gives the level back on whichever
  // return is taken. A node that uses a prefab and the root node inside that prefab take one level
  // each.
  struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& depth) : depth(++depth) {}
    ~DepthGuard() { --depth; }
  } depthGuard(nodeDepth);
  // An unknown key, such as a misspelt one, is an error and not silently ignored. "under" is
  // accepted here although it is the parent's child loop that reads it.
  for (const auto& [key, value] : node.items()) {
    if (!NodeKeys.contains(key)) Fail(origin, path, "unknown key \"" + key + "\"");
  }
  GameObject* object = nullptr;
  if (auto prefab = node.find("prefab"); prefab != node.end()) {
    if (!prefab->is_string()) {
      Fail(origin, path, "prefab: expected a resource path");
      return nullptr;
    }
    const std::string prefabPath = prefab->get<std::string>();
    // Only prefabs still being built are on the stack, so using the same prefab twice side by side
    // is fine while A using B using A is refused.
    if (std::find(prefabStack.begin(), prefabStack.end(), prefabPath) != prefabStack.end()) {
      Fail(origin, path, "prefab: \"" + prefabPath + "\" uses itself");
      return nullptr;
    }
    // The stack holds the file being built too, so its size less one is the prefabs in use.
    if (prefabStack.size() > TemplateLibrary::MaxPrefabDepth) {
      // With a limit of 2, stack sizes 1 and 2 pass, which allows a prefab inside a prefab; a
      // third level finds size 3 and ends here.
      Fail(origin, path,
           "prefab: \"" + prefabPath + "\" is past the limit of prefabs used " +
               std::to_string(TemplateLibrary::MaxPrefabDepth) + " deep");
      return nullptr;
    }
    Result<const Json*> loaded = library.Load(prefabPath);
    if (!loaded) {
      // A broken prefab file is its own problem, reported in its own line so a checker can tell
      // it once for all its users; a missing one (or a folder) is the using file's mistake.
      if (library.Exists(prefabPath))
        errors.push_back(loaded.GetError().message);
      else
        Fail(origin, path, "prefab: " + loaded.GetError().message);
      return nullptr;
    }
    // Pushed only around the nested build, and popped before the null check so that a failed
    // prefab does not stay listed as in use.
    prefabStack.push_back(prefabPath);
    const Json& prefabNode = *loaded.Value();
    // The empty scope makes the prefab's root the start of the prefab's own reference paths, and
    // the prefab's path as origin makes messages name the file that holds the mistake.
    object = Node(prefabNode, parent, prefabPath, "/" + NameOf(prefabNode), {});
    prefabStack.pop_back();
    if (!object) return nullptr;
  } else {
    object = &world.CreateObject(NameOf(node), parent);
    ++objects;
  }
  // Still empty only for the root of a template or prefab. Other nodes use the scope handed down,
  // so a reference written in an override starts from the using file's scope and not from the
  // prefab's.
  if (scope.empty()) scope.emplace_back(object);
  Properties(*object, node, origin, path);
  // Runs before this node's own components and children are added, so overrides reach what the
  // prefab brought. References set here are queued after the prefab's, and since they are resolved
  // in that order the override wins.
  if (auto overrides = node.find("overrides"); overrides != node.end()) {
    Overrides(*object, *overrides, origin, path, scope);
  }
  if (auto components = node.find("components"); components != node.end()) {
    Components(*object, *components, origin, path, scope);
  }
  if (auto children = node.find("children"); children != node.end()) {
    if (!children->is_array()) {
      Fail(origin, path, "children: expected an array of nodes");
    } else {
      for (const Json& child : *children) {
        // "under" places an added child below a descendant (a prefab's socket) instead of the root.
        GameObject* parentOfChild = object;
        std::string parentPath = path;
        // For a child that is not an object both sides are `child.end()`, so the test fails and
        // `Node` reports the child. An "under" that is not a string gives a null parent and is
        // reported below.
        if (auto under = child.is_object() ? child.find("under") : child.end(); under != child.end()) {
          parentOfChild = under->is_string() ? object->FindChild(under->get<std::string>()) : nullptr;
          if (!parentOfChild) {
            Fail(origin, path,
                 "under: no descendant \"" + (under->is_string() ? under->get<std::string>() : "?") + "\"");
            continue;
          }
          // Messages show the real place: a child "Sword" under "Arm/Hand" of "/Hero" is reported
          // as "/Hero/Arm/Hand/Sword".
          parentPath += "/" + under->get<std::string>();
        }
        const std::string childPath = parentPath + "/" + NameOf(child);
        Node(child, parentOfChild, origin, childPath, scope);
        if (overBudget) break;
      }
    }
  }
  return object;
}

void TemplateLibrary::Build::Properties(GameObject& object, const Json& node, const std::string& origin,
                                        const std::string& path) {
  // `limit` bounds each coordinate: positions stay inside the world, rotations and scales
  // inside what a designer writes; past it the physics and the renderer lose all precision.
  auto readVec3 = [&](const char* key, double limit, auto apply) {
    auto it = node.find(key);
    if (it == node.end()) return;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
      Fail(origin, path, std::string(key) + ": expected an array of 3 numbers");
      return;
    }
    // All three numbers are checked before `apply` runs, so a bad one leaves the whole vector as
    // it was. The check uses the double, before it is narrowed to float.
    for (const Json& coordinate : *it) {
      const double v = coordinate.get<double>();
      if (!std::isfinite(v) || std::fabs(v) > limit) {
        Fail(origin, path,
             std::string(key) + ": expected numbers from -" + std::to_string(static_cast<long>(limit)) +
                 " to " + std::to_string(static_cast<long>(limit)));
        return;
      }
    }
    apply(Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()));
  };
  if (auto it = node.find("name"); it != node.end()) {
    if (it->is_string())
      object.SetName(it->get<std::string>());
    else
      Fail(origin, path, "name: expected a string");
  }
  if (auto it = node.find("tag"); it != node.end()) {
    if (it->is_string())
      object.SetTag(it->get<std::string>());
    else
      Fail(origin, path, "tag: expected a string");
  }
  if (auto it = node.find("layer"); it != node.end()) {
    // -1 stands for a value that is not a string, so that case and a negative result from `Define`
    // share one message.
    const int layer = it->is_string() ? world.Layers().Define(it->get<std::string>()) : -1;
    if (layer >= 0)
      object.SetLayer(layer);
    else
      Fail(origin, path, "layer: expected a layer name (at most 32 layers)");
  }
  if (auto it = node.find("active"); it != node.end()) {
    if (it->is_boolean())
      object.SetActive(it->get<bool>());
    else
      Fail(origin, path, "active: expected true or false");
  }
  Transform& transform = object.GetTransform();
  readVec3("position", TemplateLibrary::MaxCoordinate, [&](Vec3 v) { transform.SetLocalPosition(v); });
  readVec3("rotation", TemplateLibrary::MaxAngle, [&](Vec3 v) { transform.SetLocalEulerAngles(v); });
  readVec3("scale", TemplateLibrary::MaxScale, [&](Vec3 v) { transform.SetLocalScale(v); });
}

// Adds the listed components in order and fills each one right after it is added. A bad entry is
// reported and skipped; running out of colliders ends the list and, through `overBudget`, the rest
// of the build.
void TemplateLibrary::Build::Components(GameObject& object, const Json& list, const std::string& origin,
                                        const std::string& path, const std::vector<Ref<GameObject>>& scope) {
  if (!list.is_array()) {
    Fail(origin, path, "components: expected an array");
    return;
  }
  for (const Json& entry : list) {
    auto typeName = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || typeName == entry.end() || !typeName->is_string()) {
      Fail(origin, path, "components: each entry needs a \"type\" string");
      continue;
    }
    const ComponentType* type = library.registry.Find(typeName->get<std::string>());
    if (!type) {
      Fail(origin, path, "unknown component type \"" + typeName->get<std::string>() + "\"");
      continue;
    }
    // The counter moves only for type names ending in "Collider", since the second half of the
    // test is not evaluated for others. It is checked before the component is added, so the one
    // past the limit is never created.
    if (type->name.ends_with("Collider") && ++colliders > TemplateLibrary::MaxColliders) {
      Fail(origin, path,
           "more than " + std::to_string(TemplateLibrary::MaxColliders) +
               " colliders in one template or scene");
      overBudget = true;
      return;
    }
    Component& component = object.AddComponent(type->create());
    Fields(component, *type, entry, true, origin, path, scope);
  }
}

// Shared by component entries and overrides. `skipType` is true for entries, where "type" and
// "comment" sit among the fields; in an override the type is in the key, so those two words are
// looked up like other fields.
void TemplateLibrary::Build::Fields(Component& component, const ComponentType& type, const Json& values,
                                    bool skipType, const std::string& origin, const std::string& path,
                                    const std::vector<Ref<GameObject>>& scope) {
  if (!values.is_object()) {
    Fail(origin, path, type.name + ": expected an object of field values");
    return;
  }
  for (const auto& [key, value] : values.items()) {
    if (skipType && (key == "type" || key == "comment")) continue;
    const FieldInfo* field = type.Field(key);
    if (!field) {
      Fail(origin, path, type.name + "." + key + ": unknown field");
      continue;
    }
    if (IsReferenceKind(field->kind)) {
      // Only the form of the paths is checked now. The target may be a later sibling that has not
      // been built, so the lookup waits for `ResolveReferences`, and the message prefix is stored
      // because the file and path are unknown by then.
      PendingReference pending{Ref<Component>(&component), field, {}, scope, {}};
      if (auto problem = ReadReferencePaths(*field, value, pending.paths); !problem.empty()) {
        Fail(origin, path, type.name + "." + key + ": " + problem);
        continue;
      }
      pending.where = "content: " + origin + ".json: " + path + ": " + type.name + "." + key;
      references.push_back(std::move(pending));
      continue;
    }
    if (auto problem = ReadField(*field, component, value); !problem.empty()) {
      Fail(origin, path, type.name + "." + key + ": " + problem);
    }
  }
}

// Changes components that already exist and adds none. A key is a type name for the root, or a
// child path, a colon and a type name for a descendant.
void TemplateLibrary::Build::Overrides(GameObject& object, const Json& overrides, const std::string& origin,
                                       const std::string& path, const std::vector<Ref<GameObject>>& scope) {
  if (!overrides.is_object()) {
    Fail(origin, path, "overrides: expected an object keyed by component type");
    return;
  }
  for (const auto& [key, values] : overrides.items()) {
    // "Arm/Hand:BoxCollider" splits into child "Arm/Hand" and type "BoxCollider". Taking the last
    // colon lets object names contain colons, as long as type names do not.
    const std::size_t colon = key.rfind(':');
    const std::string childPath = colon == std::string::npos ? "" : key.substr(0, colon);
    const std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
    GameObject* target = childPath.empty() ? &object : object.FindChild(childPath);
    if (!target) {
      Fail(origin, path, "overrides: no child \"" + childPath + "\" in the prefab");
      continue;
    }
    const ComponentType* type = library.registry.Find(typeName);
    Component* component = nullptr;
    if (type) {
      // Compares registered types exactly, so naming a base type does not match a derived
      // component. If an object has two of the same type, the first gets the values.
      for (const auto& candidate : target->Components()) {
        if (library.registry.TypeOf(*candidate) == type) {
          component = candidate.get();
          break;
        }
      }
    }
    if (!component) {
      Fail(
          origin, path,
          "overrides: the prefab has no " + typeName + " on " + (childPath.empty() ? "its root" : childPath));
      continue;
    }
    Fields(*component, *type, values, false, origin, childPath.empty() ? path : path + "/" + childPath,
           scope);
  }
}

// Must run after the last `Node` call of the build. A path that fails is reported and left out
// while the others are still looked up; the shortened list does no harm because the recorded error
// discards the tree.
void TemplateLibrary::Build::ResolveReferences() {
  for (const PendingReference& pending : references) {
    Component* component = pending.component.Get();
    if (!component) continue;
    std::vector<Object*> targets;
    for (const std::string& refPath : pending.paths) {
      // "/Root/Child/Leaf": the first name picks the root of the scope, the rest is a child path.
      std::string_view rest = refPath;
      // "/Stage/Group1/Target2" gives root name "Stage" and child path "Group1/Target2". "/Stage"
      // has no second slash, so the child path is empty and the root itself is meant.
      if (rest.starts_with('/')) rest.remove_prefix(1);
      const std::size_t slash = rest.find('/');
      const std::string_view rootName = rest.substr(0, slash);
      const std::string_view childPath =
          slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
      GameObject* root = nullptr;
      // With a single root its name is not compared. A prefab written with "/Target/Leaf"
      // therefore still resolves after an instance has renamed its root to "Target2". With several
      // roots the first one of that name is taken.
      for (const Ref<GameObject>& candidate : pending.scope) {
        if (candidate && (pending.scope.size() == 1 || candidate->Name() == rootName)) {
          root = candidate.Get();
          break;
        }
      }
      GameObject* object = root && !childPath.empty() ? root->FindChild(childPath) : root;
      if (!object) {
        errors.push_back(pending.where + ": no object at \"" + refPath + "\"");
        continue;
      }
      Object* target = object;
      // Set for component references only. `setRefs` casts the targets without checking them, so
      // such a field must receive what `resolve` returned and not the object.
      if (pending.field->resolve) {
        target = pending.field->resolve(*object);
        if (!target) {
          errors.push_back(pending.where + ": \"" + refPath + "\" has no component of the referenced type");
          continue;
        }
      }
      targets.push_back(target);
    }
    // Replaces the old targets, and with no paths it empties the field.
    pending.field->setRefs(*component, targets);
  }
  references.clear();
}

// Gives the roots the active flags they had in the file, so a root written as inactive stays off.
// `roots` and `activeFlags` are parallel and must keep equal length; roots destroyed in the
// meantime are skipped.
void SceneInstance::Activate() {
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (GameObject* root = roots[i].Get()) root->SetActive(activeFlags[i]);
  }
}

TemplateLibrary::TemplateLibrary(std::string contentDir, const ComponentRegistry& registry)
    : contentDir(std::move(contentDir)), registry(registry) {}

std::string TemplateLibrary::FilePath(std::string_view resourcePath) const {
  return contentDir + "/" + std::string(resourcePath) + ".json";
}

bool TemplateLibrary::Exists(std::string_view resourcePath) const {
  std::error_code error;
  // The error code overload reports a failed lookup as false instead of throwing.
  return std::filesystem::is_regular_file(FilePath(resourcePath), error);
}

// Failures are cached like successes, so a broken file is parsed once and gives the same message
// each time. Callers keep the returned pointer while nested prefabs add entries, so the cache must
// be a container that does not move its values on insertion.
Result<const Json*> TemplateLibrary::Load(std::string_view resourcePath) {
  auto it = cache.find(resourcePath);
  if (it == cache.end()) {
    // Resource paths are designer names, never outside input, but a stray ".." would still
    // read beyond the content folder: refuse it.
    if (resourcePath.find("..") != std::string_view::npos || resourcePath.starts_with('/')) {
      return Error{"content: " + std::string(resourcePath) +
                   ": resource paths stay inside the content folder"};
    }
    Result<Json> parsed = LoadJsonFile(FilePath(resourcePath));
    if (!parsed)
      parsed = Error{"content: " + std::string(resourcePath) + ".json: " + [&] {
        const std::string& message = parsed.GetError().message;
        // Swaps the file path at the front of the message for the resource path. The 7 is the
        // length of ".json: ", so "data/ui/menu.json: bad value" becomes "content: ui/menu.json:
        // bad value".
        const std::size_t colon = message.find(".json: ");
        return colon == std::string::npos ? message : message.substr(colon + 7);
      }()};
    it = cache.emplace(std::string(resourcePath), std::move(parsed)).first;
  }
  SA_RETURN_IF_ERROR(it->second);
  return &it->second.Value();
}

Result<GameObject*> TemplateLibrary::Instantiate(World& world, std::string_view resourcePath,
                                                 GameObject* parent) {
  Result<const Json*> loaded = Load(resourcePath);
  SA_RETURN_IF_ERROR(loaded);
  const Json& node = *loaded.Value();
  if (!node.is_object()) {
    return Error{"content: " + std::string(resourcePath) + ".json: expected an object node at the top"};
  }
  // The last initializer is `prefabStack`, which starts with this resource.
  Build build{*this, world, {}, {}, {std::string(resourcePath)}};
  // Built under an inactive holder so no handler runs before every value is in place.
  GameObject& holder = world.CreateObject("(instantiating)", parent);
  holder.SetActive(false);
  const std::string rootPath = "/" + NameOf(node);
  GameObject* object = build.Node(node, &holder, std::string(resourcePath), rootPath, {});
  build.ResolveReferences();
  // Everything built so far hangs below the holder, so destroying it removes a partial tree. The
  // lines are joined with newlines, which `Validate` relies on to split them.
  if (!build.errors.empty() || !object) {
    world.Destroy(holder);
    std::string message;
    for (const std::string& line : build.errors) message += (message.empty() ? "" : "\n") + line;
    return Error{message.empty() ? "content: " + std::string(resourcePath) + ".json: nothing was built"
                                 : message};
  }
  // Leaving the inactive holder is what lets the object become active, so this has to follow
  // `ResolveReferences`. It also has to come before the holder is destroyed, or the result would
  // go with it.
  object->SetParent(parent, false);
  world.Destroy(holder);
  return object;
}

// Builds all roots of a scene file, or none if an error turns up. With `holdActivation` the roots
// come back switched off and the caller must call `Activate` on the result.
Result<SceneInstance> TemplateLibrary::InstantiateScene(World& world, std::string_view resourcePath,
                                                        bool holdActivation) {
  Result<const Json*> loaded = Load(resourcePath);
  SA_RETURN_IF_ERROR(loaded);
  const Json& file = *loaded.Value();
  const std::string origin(resourcePath);
  Build build{*this, world, {}, {}, {origin}};
  auto objects = file.is_object() ? file.find("objects") : file.end();
  if (!file.is_object() || !file.contains("scene") || !file["scene"].is_string() || objects == file.end() ||
      !objects->is_array()) {
    return Error{"content: " + origin + ".json: expected { \"scene\": name, \"objects\": [ …nodes… ] }"};
  }
  // The slots created below are not counted in `Build::objects`, so the list is measured before
  // one is made for each entry.
  if (objects->size() > MaxObjects) {
    return Error{"content: " + origin + ".json: more than " + std::to_string(MaxObjects) +
                 " objects in one template or scene"};
  }
  SceneInstance scene{file["scene"].get<std::string>(), {}, {}};
  GameObject& holder = world.CreateObject("(loading " + scene.name + ")");
  holder.SetActive(false);
  std::vector<GameObject*> built;
  // Each root gets its own slot as parent. The slot doubles as a marker: used as the scope, it
  // shows later that a reference was written in the scene file.
  for (std::size_t i = 0; i < objects->size(); ++i) built.push_back(&world.CreateObject("(slot)", &holder));
  // Every root is in the scope of every reference, so build in two passes: create, then fill.
  std::vector<Ref<GameObject>> scope;
  std::vector<GameObject*> roots;
  for (std::size_t i = 0; i < objects->size(); ++i) {
    const Json& node = (*objects)[i];
    const std::string path = "/" + NameOf(node);
    GameObject* root = build.Node(node, built[i], origin, path, {Ref<GameObject>(built[i])});
    roots.push_back(root);
    if (root) scope.emplace_back(root);
  }
  // References written in the scene file start at the scene's roots; those inside a prefab keep
  // the prefab instance as their scope.
  for (auto& pending : build.references) {
    // Prefab references have the prefab's root as scope, which is never a slot, so they fail this
    // test. For example, an override on a prefab used in the scene is switched to the scene's
    // roots, while the prefab's own references stay inside the instance.
    const bool writtenInScene =
        pending.scope.size() == 1 &&
        std::find(built.begin(), built.end(), pending.scope.front().Get()) != built.end();
    if (writtenInScene) pending.scope = scope;
  }
  build.ResolveReferences();
  if (!build.errors.empty()) {
    world.Destroy(holder);
    std::string message;
    for (const std::string& line : build.errors) message += (message.empty() ? "" : "\n") + line;
    return Error{message};
  }
  for (GameObject* root : roots) {
    if (!root) continue;
    scene.roots.emplace_back(root);
    // The flag has to be saved before the root is switched off. Switching off has to come before
    // the root leaves the holder, or it would turn active while other roots are still waiting.
    scene.activeFlags.push_back(root->ActiveSelf());
    root->SetActive(false);
    root->SetSceneName(scene.name);
    root->SetParent(nullptr, false);
  }
  world.Destroy(holder);
  // By now the roots are detached and their references set, so a handler that runs during
  // activation finds the complete scene.
  if (!holdActivation) scene.Activate();
  return scene;
}

// Returns one line per problem, and an empty list when the resource builds. A top-level "scene"
// key decides whether it is built as a scene or as a template.
std::vector<std::string> TemplateLibrary::Validate(std::string_view resourcePath) {
  Result<const Json*> loaded = Load(resourcePath);
  if (!loaded) return {loaded.GetError().message};
  World scratch;
  const Json& file = *loaded.Value();
  std::string message;
  if (file.is_object() && file.contains("scene")) {
    auto scene = InstantiateScene(scratch, resourcePath, true);
    if (scene) return {};
    message = scene.GetError().message;
  } else {
    // `Instantiate` moves its result under the given parent, so an inactive one keeps the tested
    // tree from activating. The scene branch gets the same effect by holding activation.
    GameObject& inactive = scratch.CreateObject("(validating)");
    inactive.SetActive(false);
    auto built = Instantiate(scratch, resourcePath, &inactive);
    if (built) return {};
    message = built.GetError().message;
  }
  std::vector<std::string> lines;
  // "a\nb" gives "a" with the next start at 2, then "b", where no newline is found and the loop
  // ends.
  for (std::size_t start = 0; start <= message.size();) {
    const std::size_t end = message.find('\n', start);
    lines.push_back(message.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace sa
