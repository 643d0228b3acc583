/*
 * Splits a scene change into two steps that share `async`: a load that is held back, then the
 * release that lets it activate.
 */
#include "core/AsyncSceneTransfer.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

void AsyncSceneTransfer::ChagneScene() {
  sceneName = "CarGame";
  async = sa::Engine::Current().Scenes().LoadSceneAsync(sceneName);
  async->allowSceneActivation = false;
  sa::log::Info("scene transfer: loading " + sceneName + " in the background");
}

void AsyncSceneTransfer::Transfer() {
  // With no load started there is nothing to release, so the call does nothing.
  if (!async) return;
  async->allowSceneActivation = true;
  sa::log::Info("scene transfer: " + sceneName + " takes over");
}
