#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/random/Random.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/Time.h"

namespace sa {

/// Creation parameters of the engine.
struct EngineDesc {
  std::uint64_t seed = 1;        ///< seed of the one random source
  float fixedDeltaTime = 0.02f;  ///< fixed step, game seconds
};

/// All engine state: the world, the clocks, the random source, the routine scheduler and the
/// systems ticked by the frame loop. Owned by the app; game code reaches it through
/// `Engine::Current()`.
class Engine {
 public:
  explicit Engine(const EngineDesc& desc = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine the app created; valid between its construction and destruction.
  static Engine& Current();
  /// True while an engine exists.
  static bool Exists();

  World& GetWorld() { return *world; }
  Time& GetTime() { return time; }
  Random& GetRandom() { return random; }
  RoutineScheduler& Routines() { return *routines; }
  /// The player's persistent store; an in-memory one until the app provides the real one.
  SettingsStore& Settings() { return *settings; }
  /// Replaces the settings store (the app opens the file store at start-up).
  void SetSettings(std::unique_ptr<SettingsStore> store);

  /// Adds a system ticked at its phases, after the systems added before it. The engine does
  /// not own it; it must outlive the engine or be removed.
  void AddSystem(EngineSystem& system);
  void RemoveSystem(EngineSystem& system);

  /// Runs one frame that lasted `realDelta` real seconds, in the order EngineSystem.h states.
  void Tick(double realDelta);
  /// Sends `OnApplicationQuit` to every active component (the app calls it once, on quit).
  void Quit();
  /// Frames per second the app aims for (the game asks for 60).
  int TargetFrameRate() const { return targetFrameRate; }
  void SetTargetFrameRate(int fps) { targetFrameRate = fps > 0 ? fps : 60; }

 private:
  Time time;
  Random random;
  std::unique_ptr<World> world;
  std::unique_ptr<RoutineScheduler> routines;
  std::unique_ptr<SettingsStore> settings;
  std::vector<EngineSystem*> systems;
  int targetFrameRate = 60;
};

}  // namespace sa
