/*
 * Checks rules that span several objects or content files and returns one line of text per
 * problem. The three public checks list the files of a content folder, read them through Result
 * values and skip those that fail to load. Stages are looked at in two forms: StageCheck examines
 * the objects built in a scratch World, and CheckReferenceRoots reads the JSON for the paths as
 * written. CheckStages first goes through the stage templates and remembers the root names of
 * those that built, then goes through the scene slots and compares the two sets.
 */
#include "app/CrossContentChecks.h"

#include <filesystem>
#include <map>
#include <set>

#include "camera/VirtualCameraType.h"
#include "core/EndEvent.h"
#include "core/KillEvent.h"
#include "core/ObjectPoolingManager.h"
#include "core/Stage.h"
#include "core/StageController.h"
#include "core/StageManager.h"
#include "core/StartEvent.h"
#include "platform/content/FieldCodec.h"
#include "targets/People.h"

namespace sa::app {
namespace {

// Every JSON file under `folder` of the content, as resource paths.
std::vector<std::string> ResourcesUnder(const TemplateLibrary& templates, const std::string& folder) {
  namespace fs = std::filesystem;
  // Errors go into `error` instead of being thrown, so a missing folder gives an empty list and a
  // failed step ends the walk with what was found so far.
  std::vector<std::string> resources;
  std::error_code error;
  const fs::path root(templates.ContentDir());
  for (auto it = fs::recursive_directory_iterator(root / folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code statusError;
    if (it->path().extension() != ".json" || !fs::is_regular_file(it->path(), statusError)) continue;
    // Relative to the content folder, without extension and with forward slashes: the file
    // stages/a.json becomes "stages/a", the form that Load and Exists are given.
    resources.push_back(it->path().lexically_relative(root).replace_extension().generic_string());
  }
  // Directory order is unspecified; sorting keeps the problem lines in the same order from run to
  // run.
  std::sort(resources.begin(), resources.end());
  return resources;
}

// Calls `visit` for every component entry of `type` in a node tree.
template <typename Visit>
void ForEachComponent(const Json& node, const std::string& type, Visit& visit) {
  // Works on the JSON alone, so nothing has to be built. `visit` is passed by reference through
  // the recursion, which lets a caller's lambda collect results across the whole tree.
  if (node.is_array()) {
    for (const Json& child : node) ForEachComponent(child, type, visit);
    return;
  }
  if (!node.is_object()) return;
  auto typeName = node.find("type");
  // A match does not end the search; the keys below are still followed from the same node.
  if (typeName != node.end() && typeName->is_string() && typeName->get<std::string>() == type) visit(node);
  for (const char* key : {"objects", "children", "components"}) {
    if (auto it = node.find(key); it != node.end()) ForEachComponent(*it, type, visit);
  }
}

// The path of `object` as the file that built `top` names it: from `top`'s own name down.
std::string PathWithin(const GameObject& object, const GameObject& top) {
  // Cuts top's path off the front and puts its name back: with top at "/(checking)/Stage", an
  // object at "/(checking)/Stage/Group1" becomes "/Stage/Group1". `object` must be `top` or lie
  // below it, or the cut falls in the wrong place.
  return "/" + top.Name() + object.Path().substr(top.Path().size());
}

// "a " or "an ", as `word` begins.
std::string Article(const std::string& word) {
  // The empty test must come first because front() needs a character. "end script" gets "an ",
  // "kill script" gets "a ".
  return !word.empty() && std::string_view("aeiou").find(word.front()) != std::string_view::npos ? "an "
                                                                                                 : "a ";
}

// The content name of a component's type.
std::string TypeName(const ComponentRegistry& registry, const Component& component) {
  const ComponentType* type = registry.TypeOf(component);
  return type ? type->name : "?";
}

// The stage checks of one stage root, built from `file`; `top` is the root object that file
// built (the stage itself for a template, a scene root for a stage placed in a slot).
class StageCheck {
 public:
  StageCheck(const ComponentRegistry& registry, const std::string& file, const GameObject& top,
             std::vector<std::string>& problems)
      : registry(registry), file(file), top(top), problems(problems) {}

  // The script checks run even without a Stage component, so one pass reports both kinds of
  // problem. What follows them reads the Stage and is skipped without one. `groups` gathers the
  // groups that resolved, for the bystander check, while `played` and `playedBy` hold the expected
  // round count and its explanation.
  void Run(GameObject& root) {
    const std::string rootPath = PathWithin(root, top);
    Stage* stage = root.GetComponent<Stage>();
    if (!stage) Problem(rootPath, "no Stage component; the root of a stage needs one");
    Scripts<StartEvent>(root, "start script", 1, 1);
    const std::vector<KillEvent*> kills = Scripts<KillEvent>(root, "kill script", 0, 1);
    Scripts<EndEvent>(root, "end script", 0, 1);
    if (!stage) return;
    std::vector<const GameObject*> groups;
    const GameObject* first =
        Group(root, stage->target.Get(), "Stage.target", "it names the group the stage arms first");
    if (first) groups.push_back(first);
    // Without a kill script the stage plays one group, so 1 is the expected round count.
    std::size_t played = 1;
    std::string playedBy = "the stage has no kill script and plays Stage.target alone";
    if (!kills.empty()) {
      KillEvent& kill = *kills.front();
      const std::string killType = TypeName(registry, kill);
      const std::span<const char* const> phaseGroups = kill.PhaseGroups();
      if (phaseGroups.empty()) {
        Problem(rootPath, killType +
                              " does not say which groups its phases play (KillEvent::PhaseGroups), "
                              "so its groups and Stage.roundNumber go unchecked");
        // Zero stands for an unknown count and turns off the roundNumber check below.
        played = 0;
      } else {
        // Counts the names the script gives, including those that fail to resolve below, so one
        // bad field does not also cause a false roundNumber line.
        played = phaseGroups.size();
        playedBy = killType + " plays " + std::to_string(played) + (played == 1 ? " group (" : " groups (");
        for (std::size_t i = 0; i < phaseGroups.size(); ++i) {
          playedBy += std::string(i ? ", " : "") + phaseGroups[i];
          // For i = 2 the text says that the script arms the group at the end of phase 1.
          const std::string why = i == 0 ? "its deaths end phase 0"
                                         : killType + " arms it at the end of phase " + std::to_string(i - 1);
          const GameObject* group = KillGroup(root, kill, killType, phaseGroups[i], why);
          if (!group) continue;
          // Compared only when Stage.target itself resolved; otherwise its own line has already
          // been written.
          if (i == 0 && first && group != first) {
            Problem(rootPath, killType + "." + phaseGroups[i] + ": \"" + PathWithin(*group, top) +
                                  "\" is not Stage.target (\"" + PathWithin(*first, top) +
                                  "\"); phase 0 counts the deaths of the group the stage arms first");
          }
          // Phase 0's group is normally Stage.target, which is already in the list; adding a group
          // twice would report its bystanders twice.
          if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
        }
        playedBy += ")";
      }
    }
    for (const GameObject* group : groups) Bystanders(*group);
    // With three groups, a roundNumber of 2 is reported. A negative number becomes a huge one in
    // the cast, so it cannot match either.
    if (!stage->isBoss && played > 0 && static_cast<std::size_t>(stage->roundNumber) != played) {
      Problem(rootPath, "Stage.roundNumber: " + std::to_string(stage->roundNumber) + ", but " + playedBy +
                            "; the HUD shows one round marker per group");
    }
  }

 private:
  void Problem(const std::string& objectPath, const std::string& problem) {
    problems.push_back("content: " + file + ": " + objectPath + ": " + problem);
  }

  // The scripts of kind `T` on the root, which the stage finds there, with one line when their
  // number is outside [least, most]; scripts of the kind anywhere below never run.
  template <typename T>
  std::vector<T*> Scripts(GameObject& root, const std::string& kind, std::size_t least, std::size_t most) {
    // Collects the scripts from the whole tree and splits them by owner. Too few on the root gives
    // one line that also names those found below; otherwise the ones below get their own lines.
    // The scripts on the root are returned even when there are too many, and Run goes on with the
    // first.
    std::vector<T*> all;
    root.GetComponentsInChildren<T>(all, true);
    std::vector<T*> onRoot;
    std::vector<T*> below;
    for (T* script : all) (&script->GetGameObject() == &root ? onRoot : below).push_back(script);
    auto named = [&](const std::vector<T*>& scripts) {
      std::string names;
      for (T* script : scripts) {
        names += (names.empty() ? "" : ", ") + TypeName(registry, *script);
        if (&script->GetGameObject() != &root) names += " at " + PathWithin(script->GetGameObject(), top);
      }
      return names;
    };
    const std::string rootPath = PathWithin(root, top);
    if (onRoot.size() < least) {
      // The scripts below are named here because the loop further down is skipped in this case.
      Problem(rootPath, "no " + kind + " on the stage's root, where the stage looks for it" +
                            (below.empty() ? "" : "; " + named(below) + " never runs"));
    } else if (onRoot.size() > most) {
      Problem(rootPath, std::to_string(onRoot.size()) + " " + kind + "s (" + named(onRoot) +
                            "); a stage has " + (least == most ? "exactly" : "at most") +
                            " one, and only the first runs");
    }
    // End and kill scripts have a least of 0, so their strays always reach this loop; start
    // scripts get here only when the root has one.
    if (onRoot.size() >= least) {
      for (T* script : below) {
        // Another script may run it (EndEvent36 hands over to the EndEventForward it names).
        if (ReferencedInside(root, *script)) continue;
        Problem(PathWithin(script->GetGameObject(), top),
                TypeName(registry, *script) + " is " + Article(kind) + kind +
                    " below the stage's root, where the stage never looks for it");
      }
    }
    return onRoot;
  }

  // True when a component of the stage holds a reference to `target`.
  bool ReferencedInside(const GameObject& root, const Object& target) {
    // Looks through the reference fields of the registered components under `root` and compares
    // addresses, so it finds a reference to this very object, not to another of the same type.
    std::vector<Component*> components;
    root.GetComponentsInChildren<Component>(components, true);
    for (Component* component : components) {
      const ComponentType* type = registry.TypeOf(*component);
      // An unregistered type has no field list to search.
      if (!type) continue;
      for (const FieldInfo& field : type->fields) {
        if (!IsReferenceKind(field.kind)) continue;
        for (const Object* held : field.getRefs(*component)) {
          if (held == &target) return true;
        }
      }
    }
    return false;
  }

  // The group `group` names, when it is set and lies inside the stage; a line otherwise.
  const GameObject* Group(const GameObject& root, const GameObject* group, const std::string& field,
                          const std::string& why) {
    // Returns the group only if it passes three tests, and otherwise reports the first that fails
    // and returns null. Callers therefore need to handle null but write no line of their own.
    // `field` and `why` serve the message alone.
    const std::string rootPath = PathWithin(root, top);
    if (!group) {
      Problem(rootPath, field + ": not set; " + why);
      return nullptr;
    }
    if (group == &root) {
      Problem(rootPath, field + ": \"" + rootPath + "\" is the stage itself, not a group inside it");
      return nullptr;
    }
    if (!group->IsChildOf(root)) {
      // Uses the full path, because PathWithin is meant for objects below `top` and this one may
      // lie elsewhere.
      Problem(rootPath, field + ": \"" + group->Path() + "\" lies outside the stage");
      return nullptr;
    }
    return group;
  }

  // Goes from a field name given by PhaseGroups to the object the field holds, through the
  // registry's field list. The name must belong to a registered field of kind ObjectRef; a list or
  // component reference is reported as well.
  const GameObject* KillGroup(const GameObject& root, KillEvent& kill, const std::string& killType,
                              const char* fieldName, const std::string& why) {
    const ComponentType* type = registry.TypeOf(kill);
    const FieldInfo* field = type ? type->Field(fieldName) : nullptr;
    if (!field || field->kind != FieldKind::ObjectRef) {
      Problem(PathWithin(root, top), killType + " says its phases play \"" + std::string(fieldName) +
                                         "\", which is not one of its object fields");
      return nullptr;
    }
    const std::vector<Object*> targets = field->getRefs(kill);
    // An empty result, a null entry and an object that is not a GameObject all become null here,
    // which Group reports as not set.
    return Group(root, targets.empty() ? nullptr : dynamic_cast<GameObject*>(targets.front()),
                 killType + "." + fieldName, why);
  }

  // A group's phase ends when as many deaths were counted as it has children; a bystander never
  // adds one, and its death fails the stage. A rider is seated in its car by the arming itself.
  void Bystanders(const GameObject& group) {
    std::vector<People*> people;
    group.GetComponentsInChildren<People>(people, true);
    for (People* bystander : people) {
      const GameObject& object = bystander->GetGameObject();
      // Both conditions count: a rider deeper than a direct child of the group is still reported.
      if (object.Parent() == &group && bystander->isRdie) continue;
      Problem(PathWithin(object, top),
              "a bystander (" + TypeName(registry, *bystander) + ") in the target group " +
                  PathWithin(group, top) +
                  ", whose phase waits for every child to die; a bystander's death fails the stage");
    }
  }

  // These are references to the caller's variables, so a StageCheck must not outlive them;
  // CheckStages uses it as a temporary within one statement.
  const ComponentRegistry& registry;
  const std::string& file;
  const GameObject& top;
  std::vector<std::string>& problems;
};

// The name the object of `node` gets: its own, or for a prefab without one the prefab's.
std::string NodeName(TemplateLibrary& templates, const Json& node) {
  // A name on the node wins over the prefab's. A prefab without a name may itself be built from a
  // prefab, so the search goes on through it; when nothing gives a name, the fallback is
  // "GameObject".
  if (auto name = node.find("name"); name != node.end() && name->is_string()) return name->get<std::string>();
  if (auto prefab = node.find("prefab"); prefab != node.end() && prefab->is_string()) {
    Result<const Json*> loaded = templates.Load(prefab->get<std::string>());
    if (loaded && loaded.Value()->is_object()) return NodeName(templates, *loaded.Value());
  }
  return "GameObject";
}

// Every reference path written in the node tree of a stage template must start at the root's
// name: the loader reads the first name as the template's root whatever it says, so a path
// copied from another stage resolves here by accident and breaks the day the names differ.
void CheckReferenceRoots(TemplateLibrary& templates, const Json& node, const std::string& file,
                         const std::string& path, const std::string& rootName,
                         std::vector<std::string>& problems) {
  // Walks the nodes written in this one file. Prefab files are opened for their names, but their
  // own references are not compared with this root. `path` grows with the depth and serves the
  // messages, while `rootName` is handed down unchanged, since a nested reference also starts at
  // the template's root.
  if (!node.is_object()) return;
  const ComponentRegistry& registry = templates.Registry();
  auto fields = [&](const std::string& typeName, const Json& values, const std::string& objectPath) {
    const ComponentType* type = registry.Find(typeName);
    if (!type || !values.is_object()) return;  // the loader reports it
    for (const auto& [key, value] : values.items()) {
      const FieldInfo* field = type->Field(key);
      std::vector<std::string> paths;
      // Keys that are not reference fields, such as "type", are passed over, and so are values
      // that ReadReferencePaths returns an error for.
      if (!field || !IsReferenceKind(field->kind) || !ReadReferencePaths(*field, value, paths).empty())
        continue;
      for (const std::string& refPath : paths) {
        std::string_view rest = refPath;
        if (rest.starts_with('/')) rest.remove_prefix(1);
        // "/Stage/Group1" gives "Stage". A path without a further slash is taken whole, because
        // find then returns npos.
        const std::string first(rest.substr(0, rest.find('/')));
        if (first == rootName) continue;
        problems.push_back("content: " + file + ": " + objectPath + ": " + typeName + "." + key + ": \"" +
                           refPath + "\" starts at \"" + first + "\", not at the stage's root \"" + rootName +
                           "\"");
      }
    }
  };
  if (auto list = node.find("components"); list != node.end() && list->is_array()) {
    for (const Json& entry : *list) {
      auto type = entry.is_object() ? entry.find("type") : entry.end();
      if (type != entry.end() && type->is_string()) fields(type->get<std::string>(), entry, path);
    }
  }
  if (auto overrides = node.find("overrides"); overrides != node.end() && overrides->is_object()) {
    for (const auto& [key, values] : overrides->items()) {
      // An override key is split at its last colon: "Group1/Man:People" means type "People" on the
      // child "Group1/Man". A key without a colon is a type on the node itself.
      const std::size_t colon = key.rfind(':');
      const std::string child = colon == std::string::npos ? "" : key.substr(0, colon);
      fields(colon == std::string::npos ? key : key.substr(colon + 1), values,
             child.empty() ? path : path + "/" + child);
    }
  }
  if (auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (const Json& child : *children) {
      if (!child.is_object()) continue;
      std::string parentPath = path;
      // A child may hang deeper than its parent node: under "Body", a child "Lamp" of "/Stage"
      // gets the path "/Stage/Body/Lamp".
      if (auto under = child.find("under"); under != child.end() && under->is_string())
        parentPath += "/" + under->get<std::string>();
      CheckReferenceRoots(templates, child, file, parentPath + "/" + NodeName(templates, child), rootName,
                          problems);
    }
  }
}

}  // namespace

// The template pass must come before the slot pass, and the unplayed templates can be told only
// after both, when `rootNames` and `played` are complete.
std::vector<std::string> CheckStages(TemplateLibrary& templates) {
  std::vector<std::string> problems;
  const ComponentRegistry& registry = templates.Registry();
  const std::vector<std::string> stageFiles = ResourcesUnder(templates, "stages");
  std::map<std::string, std::string> rootNames;  // resource → its root's name, for templates that build
  for (const std::string& resource : stageFiles) {
    Result<const Json*> loaded = templates.Load(resource);
    if (!loaded || !loaded.Value()->is_object()) continue;  // reported with the file itself
    const std::string file = resource + ".json";
    // A new world per template keeps the stages apart; it lives to the end of this round, as long
    // as `root` is in use.
    World scratch;
    GameObject& holder = scratch.CreateObject("(checking)");
    // Switched off before the template is built, so the stage's objects are under an inactive
    // parent from the start.
    holder.SetActive(false);
    Result<GameObject*> built = templates.Instantiate(scratch, resource, &holder);
    if (!built) continue;  // reported with the file itself
    GameObject& root = *built.Value();
    // A template that failed to build gets no entry, so it is not reported again as unplayed.
    rootNames[resource] = root.Name();
    StageCheck(registry, file, root, problems).Run(root);
    CheckReferenceRoots(templates, *loaded.Value(), file, "/" + root.Name(), root.Name(), problems);
  }
  // The slots: a scene holding the StageController says which templates the game plays.
  std::set<std::string> played;
  // Stays empty when no controller is found, which turns off the check for unplayed templates at
  // the end.
  std::string slotsSeen;
  for (const std::string& scene : ResourcesUnder(templates, "scenes")) {
    Result<const Json*> loaded = templates.Load(scene);
    if (!loaded) continue;
    bool holdsSlots = false;
    auto found = [&](const Json&) { holdsSlots = true; };
    // A look at the JSON first avoids building scenes that have no StageController.
    ForEachComponent(*loaded.Value(), "StageController", found);
    if (!holdsSlots) continue;
    World scratch;
    Result<SceneInstance> built = templates.InstantiateScene(scratch, scene, true);
    if (!built) continue;  // reported with the file itself
    const std::string file = scene + ".json";
    for (const Ref<GameObject>& sceneRoot : built.Value().roots) {
      // A scene root reference can be empty and must be tested before use.
      if (!sceneRoot) continue;
      const StageController* controller = sceneRoot->GetComponentInChildren<StageController>(true);
      if (!controller) continue;
      const GameObject& holder = controller->GetGameObject();
      slotsSeen = "the StageController of " + file + " has " + std::to_string(holder.ChildCount()) +
                  (holder.ChildCount() == 1 ? " slot" : " slots");
      for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        GameObject& slot = holder.Child(i);
        const std::string path = "stages/" + StageManager::StagePath(static_cast<int>(i));
        // A slot with a child already holds its stage, so that child is checked in place, with
        // paths told from the scene's root. The template at the slot's path does not count as
        // played then.
        if (slot.ChildCount() > 0) {
          StageCheck(registry, file, *sceneRoot, problems).Run(slot.Child(0));
          continue;
        }
        // Recorded even if the template is missing; that does no harm, since the set is only asked
        // about templates that were found.
        played.insert(path);
        if (!templates.Exists(path)) {
          problems.push_back("content: " + file + ": " + PathWithin(slot, *sceneRoot) + ": slot " +
                             std::to_string(i) + " holds no stage and there is no template " + path +
                             ".json for it");
        }
      }
    }
  }
  if (!slotsSeen.empty()) {
    for (const auto& [resource, rootName] : rootNames) {
      // Works because both sides spell a template alike: "stages/" and the rest, without ".json".
      if (played.contains(resource)) continue;
      problems.push_back("content: " + resource + ".json: /" + rootName + ": no slot plays this template (" +
                         slotsSeen + ")");
    }
  }
  return problems;
}

// The visitor runs once per ObjectPoolingManager in a scene's JSON and tests its entries step by
// step. An entry that fails a step is reported or skipped and does not reach the next, so it gives
// at most one line.
std::vector<std::string> CheckPoolLists(TemplateLibrary& templates) {
  std::vector<std::string> problems;
  for (const std::string& scene : ResourcesUnder(templates, "scenes")) {
    Result<const Json*> loaded = templates.Load(scene);
    if (!loaded) continue;                     // reported with the file itself
    // Made anew for each scene, so two scenes may use the same pool name, while several managers
    // in one scene share it.
    std::map<std::string, std::string> pools;  // pool name → the entry that gave it
    auto visit = [&](const Json& manager) {
      auto list = manager.find("poolingList");
      if (list == manager.end() || !list->is_array()) return;
      for (const Json& entry : *list) {
        if (!entry.is_string()) continue;  // the template check reports the field's type
        const std::string path = entry.get<std::string>();
        const std::string where =
            "content: " + scene + ".json: ObjectPoolingManager.poolingList: \"" + path + "\": ";
        if (!templates.Exists(path)) {
          problems.push_back(where + "no such template");
          continue;
        }
        Result<const Json*> pooled = templates.Load(path);
        if (!pooled) continue;  // reported with the file itself
        const Json& node = *pooled.Value();
        // The name is read from the template's JSON; a missing name, or one that is not a string,
        // becomes an empty string.
        const std::string name = node.is_object() && node.contains("name") && node["name"].is_string()
                                     ? node["name"].get<std::string>()
                                     : "";
        std::string pool;
        int count = 0;
        if (!ObjectPoolingManager::SplitPoolName(name, pool, count)) {
          problems.push_back(where + "the template's name needs a count (\"Name_10\"), not \"" + name + "\"");
          continue;
        }
        // Both ends are allowed: 1 and 200 pass, 0 and 201 are reported.
        if (count < 1 || count > MaxPoolCopies) {
          problems.push_back(where + "a pool makes from 1 to " + std::to_string(MaxPoolCopies) +
                             " copies, not " + std::to_string(count));
          continue;
        }
        // try_emplace keeps the first entry: if "Car_5" and "Car_10" are both listed, the second
        // is reported with the path of the first, since both give the pool "Car". Listing one
        // template twice is reported too.
        if (auto [it, added] = pools.try_emplace(pool, path); !added) {
          problems.push_back(where + "the pool name \"" + pool + "\" is also given by \"" + it->second +
                             "\"");
        }
      }
    };
    ForEachComponent(*loaded.Value(), "ObjectPoolingManager", visit);
  }
  return problems;
}

// Compares the camera names in the cut-scene files with the names of the VirtualCameraType values.
// The match is exact, including upper and lower case.
std::vector<std::string> CheckCutsceneCameras(TemplateLibrary& templates) {
  std::vector<std::string> problems;
  // The full list of names is put together once and added to each problem line, so the reader sees
  // the valid choices.
  std::string known;
  for (int i = 0; i < VirtualCameraTypeCount; ++i)
    known += std::string(i ? ", " : "") + VirtualCameraTypeName(static_cast<VirtualCameraType>(i));
  for (const std::string& cutscene : ResourcesUnder(templates, "cutscenes")) {
    Result<Json> file = LoadJsonFile(templates.ContentDir() + "/" + cutscene + ".json");
    if (!file || !file.Value().is_object()) continue;  // the cut-scene check reports it
    auto tracks = file.Value().find("tracks");
    if (tracks == file.Value().end() || !tracks->is_array()) continue;
    for (std::size_t i = 0; i < tracks->size(); ++i) {
      const Json& track = (*tracks)[i];
      // For a track that is not an object, end() stands for "no camera", so one test covers both
      // cases. Tracks without a camera are left alone.
      auto camera = track.is_object() ? track.find("camera") : track.end();
      if (camera == track.end() || !camera->is_string()) continue;
      const std::string name = camera->get<std::string>();
      bool bound = false;
      for (int type = 0; type < VirtualCameraTypeCount; ++type)
        bound = bound || name == VirtualCameraTypeName(static_cast<VirtualCameraType>(type));
      if (!bound) {
        // The index counts from 0, so the third track is shown as tracks[2].
        problems.push_back("cutscene: " + cutscene + ".json: tracks[" + std::to_string(i) + "].camera: \"" +
                           name + "\" is not a camera the game binds (" + known + ")");
      }
    }
  }
  return problems;
}

}  // namespace sa::app
