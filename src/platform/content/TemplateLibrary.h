#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Json.h"
#include "platform/base/Result.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace sa {

/// The root objects of a loaded scene.
struct SceneInstance {
  std::string name;                    ///< the scene's name ("CarGame")
  std::vector<Ref<GameObject>> roots;  ///< in file order
  std::vector<bool> activeFlags;       ///< each root's own flag, applied by `Activate`
  /// Gives every root its own active flag (running `Awake`/`OnEnable` in file order).
  void Activate();
};

/// Templates are JSON files under the content folder, named by resource path without the
/// extension ("stages/1~10/7" is `content/stages/1~10/7.json`). A template is one object node:
///
///   { "name": "Target2", "tag": "Target", "layer": "Target", "active": true,
///     "position": [0, 0, 4], "rotation": [0, 180, 0], "scale": [1, 1, 1],
///     "components": [ { "type": "RunTargetController", "speed": 3, "target": "/Stage/Goal" } ],
///     "children": [ …nodes… ] }
///
/// A node may instead use a prefab and override only what differs:
///
///   { "prefab": "prefabs/characters/Target", "name": "Target2", "position": [1, 0, 4],
///     "overrides": { "RunTargetController": { "speed": 4 }, "Body/Head:MeshRenderer": { … } },
///     "components": [ …added… ], "children": [ …added… ] }
///
/// An added child may name a descendant to go under, such as a socket of the prefab:
/// `{ "under": "Body/RightHandSocket", "prefab": "prefabs/agent/RightGuns" }`.
///
/// Reference fields hold paths from the template's root ("/Stage/Group1/Target2"; the first
/// name is the root's); a scene file is `{ "scene": "CarGame", "objects": [ …root nodes… ] }`
/// whose paths start at the named root.
class TemplateLibrary {
 public:
  /// The most prefabs in use inside one another ("a" uses "b" uses "c" is 2 deep).
  static constexpr std::size_t MaxPrefabDepth = 16;
  /// The deepest object tree one build makes, prefabs included.
  static constexpr int MaxNodeDepth = 128;
  /// What one template or scene may build: past these a stage cannot run at frame rate, so the
  /// content is refused when it is read rather than found out frame by frame.
  static constexpr std::size_t MaxObjects = 20000;
  static constexpr std::size_t MaxColliders = 4000;
  /// Bounds of each coordinate of a node's position (metres), rotation (degrees) and scale.
  static constexpr double MaxCoordinate = 100000;
  static constexpr double MaxAngle = 36000;
  static constexpr double MaxScale = 10000;

  /// `contentDir` is the folder holding the content; `registry` must outlive the library.
  TemplateLibrary(std::string contentDir, const ComponentRegistry& registry);

  /// The parsed file of `resourcePath` (cached), or why it cannot be read.
  Result<const Json*> Load(std::string_view resourcePath);
  /// True when the template's file exists.
  bool Exists(std::string_view resourcePath) const;

  /// Builds the template as a new object tree under `parent` (nullptr: a root). Components get
  /// every designer value and reference before the tree activates, so `Awake` sees them set.
  /// On any problem nothing is left in the world and the error lists every problem found.
  Result<GameObject*> Instantiate(World& world, std::string_view resourcePath, GameObject* parent = nullptr);
  /// Builds every root object of a scene file, tagged with the scene's name. With
  /// `holdActivation` the roots stay inactive until `SceneInstance::Activate`.
  Result<SceneInstance> InstantiateScene(World& world, std::string_view resourcePath,
                                         bool holdActivation = false);

  /// Every problem of one template or scene, one line each (empty when it is sound). Builds it
  /// in a scratch world without activating it, so no component handler runs.
  std::vector<std::string> Validate(std::string_view resourcePath);

  /// The folder the library reads.
  const std::string& ContentDir() const { return contentDir; }
  const ComponentRegistry& Registry() const { return registry; }

 private:
  struct Build;
  std::string FilePath(std::string_view resourcePath) const;

  std::string contentDir;
  const ComponentRegistry& registry;
  std::map<std::string, Result<Json>, std::less<>> cache;
};

}  // namespace sa
