#pragma once
#include <memory>
#include <string>

#include "platform/base/Result.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/time/EngineSystem.h"

namespace sa {

/// A scene being loaded in the background. The scene is built on the frame after the request;
/// with activation held, it waits (progress 0.9) until `allowSceneActivation` is set, then its
/// roots activate and the scene that asked for it is unloaded.
struct SceneLoadOperation {
  std::string sceneName;
  bool allowSceneActivation = true;  ///< false holds the loaded scene back
  float progress = 0;                ///< 0 to 0.9 while loading, 1 once active
  bool isDone = false;               ///< the scene has taken over
  std::string error;                 ///< why it could not load (then `isDone` stays false)
};

/// Loads scenes ("scenes/<name>.json") into the world, replacing the previous one; objects
/// marked to survive scene loads stay.
class SceneManager : public EngineSystem {
 public:
  SceneManager(World& world, TemplateLibrary& templates) : world(world), templates(templates) {}

  /// Loads `name` now, unloading the current scene first (at the end of the frame).
  Result<void> LoadScene(const std::string& name);
  /// Starts a background load of `name`; the operation reports its progress.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  /// The scene loaded last.
  const std::string& ActiveScene() const { return activeScene; }

  void OnAfterUpdate(const Time& time) override;

 private:
  World& world;
  TemplateLibrary& templates;
  std::string activeScene;
  std::shared_ptr<SceneLoadOperation> pending;
  SceneInstance pendingScene;
  bool pendingBuilt = false;
};

}  // namespace sa
