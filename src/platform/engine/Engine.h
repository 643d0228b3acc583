#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/cutscene/CutsceneSystem.h"
#include "platform/device/Haptics.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UiPointerBridge.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/EngineSystem.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UiSystem.h"
#include "platform/vcam/CameraBrain.h"

namespace sa {

/// Creation parameters of the engine.
struct EngineDef {
  std::uint64_t seed = 1;        ///< seed of the one random source
  float fixedDeltaTime = 0.02f;  ///< fixed step, game seconds
};

/// All engine state: the world, the clocks, the random source, the routine scheduler and the
/// systems ticked by the frame loop. Owned by the app; game code reaches it through
/// `Engine::Current()`.
class Engine {
 public:
  explicit Engine(const EngineDef& def = {});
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
  /// The tween engine (ticked after routines).
  TweenEngine& Tweens() { return *tweens; }
  /// Rigid bodies, colliders, contacts and queries, stepped at every fixed step after the
  /// fixed-update tweens.
  PhysicsWorld& Physics() { return *physics; }
  /// Fingers: the mouse, touches and scripted fingers, delivered before `Update`.
  Input& GetInput() { return *input; }
  /// The interface: canvases, ray casts and painting.
  UiSystem& Ui() { return *ui; }
  /// Animators and their state behaviours.
  AnimationSystem& Animation() { return *animation; }
  /// The virtual-camera brain that drives the main camera.
  CameraBrain& Cameras() { return *cameras; }
  /// Cut-scene players.
  CutsceneSystem& Cutscenes() { return *cutscenes; }
  /// The player's persistent store; an in-memory one until the app provides the real one.
  SettingsStore& Settings() { return *settings; }
  /// Replaces the settings store (the app opens the file store at start-up).
  void SetSettings(std::unique_ptr<SettingsStore> store);

  /// The vibration device; a recording stand-in until the app provides one.
  Haptics& GetHaptics() { return *haptics; }
  void SetHaptics(std::unique_ptr<Haptics> device);
  /// The content the app loaded, or nullptr when it provided none (engine tests).
  TemplateLibrary* Templates() { return templates; }
  /// Gives the engine the content library (not owned; it must outlive the engine) and with it
  /// scene loading.
  void SetTemplates(TemplateLibrary& library);
  /// Scene loading; valid once `SetTemplates` was called.
  SceneManager& Scenes() { return *scenes; }
  /// The screen in pixels (the window's size, or the logical 1080 × 2340 when headless).
  Vec2 ScreenSize() const { return screenSize; }
  void SetScreenSize(Vec2 pixels) { screenSize = pixels; }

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
  std::unique_ptr<TweenEngine> tweens;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<Input> input;
  std::unique_ptr<UiSystem> ui;
  std::unique_ptr<UiPointerBridge> uiBridge;
  std::unique_ptr<AnimationSystem> animation;
  std::unique_ptr<CameraBrain> cameras;
  std::unique_ptr<CutsceneSystem> cutscenes;
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<Haptics> haptics;
  TemplateLibrary* templates = nullptr;
  std::unique_ptr<SceneManager> scenes;
  Vec2 screenSize{1080, 2340};
  std::vector<EngineSystem*> systems;
  int targetFrameRate = 60;
};

}  // namespace sa
