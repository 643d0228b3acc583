/*
 * Swaps the active scene, either at once or through a request that OnAfterUpdate carries out over
 * one or more frames. Both paths build the new scene before touching the old one, so a failed
 * build leaves the active scene and its name as they were.
 */
#include "platform/engine/SceneManager.h"

#include "platform/log/Log.h"

namespace sa {

Result<void> SceneManager::LoadScene(const std::string& name) {
  const std::string previous = activeScene;
  Result<SceneInstance> scene = templates.InstantiateScene(world, "scenes/" + name, true);
  SA_RETURN_IF_ERROR(scene);
  if (!previous.empty() && previous != name) world.UnloadScene(previous);
  activeScene = name;
  scene.Value().Activate();
  log::Info("scene: " + name + " loaded");
  return Ok();
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  pending = std::make_shared<SceneLoadOperation>();
  pending->sceneName = name;
  pendingBuilt = false;
  return pending;
}

void SceneManager::OnAfterUpdate(const Time&) {
  if (!pending) return;
  if (!pendingBuilt) {
    Result<SceneInstance> scene = templates.InstantiateScene(world, "scenes/" + pending->sceneName, true);
    if (!scene) {
      pending->error = scene.GetError().message;
      log::Error("scene: " + pending->sceneName + " cannot load: " + pending->error);
      // Drops only the manager's share; the caller's pointer still reads the error.
      pending.reset();
      return;
    }
    pendingScene = std::move(scene.Value());
    pendingBuilt = true;
    pending->progress = 0.9f;
    log::Info("scene: " + pending->sceneName + " loaded in the background");
  }
  // While held, the request stays pending and is checked again each frame without a second build.
  // If activation is already allowed, building and takeover happen in this same call.
  if (!pending->allowSceneActivation) return;
  const std::string previous = activeScene;
  if (!previous.empty() && previous != pending->sceneName) world.UnloadScene(previous);
  activeScene = pending->sceneName;
  pendingScene.Activate();
  pending->progress = 1;
  pending->isDone = true;
  log::Info("scene: " + activeScene + " took over");
  pending.reset();
  pendingBuilt = false;
}

}  // namespace sa
