#pragma once
#include <gtest/gtest.h>

#include "core/LoadingUIController.h"
#include "platform/engine/Engine.h"
#include "platform/scene/World.h"
#include "support/Frames.h"

namespace sa::test {

/// Loads the game scene ("CarGame") from the engine's templates; a failure is reported with the
/// loader's message and returns false.
[[nodiscard]] inline bool LoadGameScene(Engine& engine) {
  auto loaded = engine.Scenes().LoadScene("CarGame");
  if (!loaded) ADD_FAILURE() << loaded.GetError().message;
  return static_cast<bool>(loaded);
}

/// Runs frames while a loading overlay covers the interface (a player cannot press through it),
/// at most `limit`; returns whether it went.
[[nodiscard]] inline bool RunUntilLoadingGone(Engine& engine, int limit = 300) {
  return RunFramesUntil(
      engine, [&] { return !engine.GetWorld().FindObjectOfType<LoadingUIController>(); }, limit);
}

}  // namespace sa::test
