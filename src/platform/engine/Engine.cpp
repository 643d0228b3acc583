/*
 * Builds the engine's parts, registers the systems among them and runs them frame by frame. Every
 * system phase in Tick walks the same list, so a system's place in that list decides its turn
 * within a phase, and AddSystem appends behind the built-in ones. A file-level pointer makes the
 * live engine reachable through Current; it is set before the parts are built and cleared after
 * they are gone.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace sa {
namespace {
Engine* current = nullptr;
}

Engine::Engine(const EngineDef& def) : random(def.seed) {
  SA_ASSERT(current == nullptr, "only one engine may exist at a time");
  current = this;
  time.SetFixedDeltaTime(def.fixedDeltaTime);
  world = std::make_unique<World>();
  routines = std::make_unique<RoutineScheduler>(*world, time);
  tweens = std::make_unique<TweenEngine>();
  physics = std::make_unique<PhysicsWorld>(*world);
  input = std::make_unique<Input>();
  ui = std::make_unique<UiSystem>(*world);
  uiBridge = std::make_unique<UiPointerBridge>(*ui);
  input->AddListener(*uiBridge);
  animation = std::make_unique<AnimationSystem>(*world);
  cameras = std::make_unique<CameraBrain>(*world);
  cutscenes = std::make_unique<CutsceneSystem>(*world);
  // Input before the interface so a press reaches buttons in the frame it happens.
  for (EngineSystem* system :
       std::initializer_list<EngineSystem*>{input.get(), ui.get(), routines.get(), tweens.get(),
                                            physics.get(), animation.get(), cutscenes.get(), cameras.get()}) {
    systems.push_back(system);
  }
  settings = SqliteSettingsStore::OpenInMemory();
  haptics = std::make_unique<RecordingHaptics>();
}

void Engine::SetHaptics(std::unique_ptr<Haptics> device) {
  SA_ASSERT(device != nullptr, "haptics must not be null");
  haptics = std::move(device);
}

void Engine::SetTemplates(TemplateLibrary& library) {
  templates = &library;
  // The old manager has to leave the list before the assignment below destroys it, or the list
  // would keep a dangling pointer. A repeated call therefore also puts the scene manager at the
  // end of the list.
  if (scenes) RemoveSystem(*scenes);
  scenes = std::make_unique<SceneManager>(*world, library);
  AddSystem(*scenes);
}

void Engine::SetSettings(std::unique_ptr<SettingsStore> store) {
  SA_ASSERT(store != nullptr, "settings store must not be null");
  settings = std::move(store);
}

Engine::~Engine() {
  // Objects go first so components' OnDestroy can still reach every system.
  world->DestroyAll();
  if (scenes) RemoveSystem(*scenes);
  scenes.reset();
  // The list holds raw pointers, so it is emptied before the systems behind them are freed.
  systems.clear();
  cutscenes.reset();
  cameras.reset();
  animation.reset();
  input.reset();
  physics.reset();
  uiBridge.reset();
  ui.reset();
  tweens.reset();
  routines.reset();
  // The world goes after the parts that were constructed with a reference to it.
  world.reset();
  current = nullptr;
}

Engine& Engine::Current() {
  SA_ASSERT(current != nullptr, "no engine exists");
  return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::AddSystem(EngineSystem& system) { systems.push_back(&system); }

void Engine::RemoveSystem(EngineSystem& system) { std::erase(systems, &system); }

void Engine::Tick(double realDelta) {
  time.BeginFrame(realDelta);
  // The clock decides how many fixed steps fit, so a frame may run none or several, all of them
  // before input is delivered.
  while (time.BeginFixedStep()) {
    world->RunFixedUpdates();
    for (EngineSystem* system : systems) system->OnFixedStep(time);
    time.EndFixedStep();
  }
  for (EngineSystem* system : systems) system->OnInput(time);
  world->RunStarts();
  world->RunUpdates();
  for (EngineSystem* system : systems) system->OnAfterUpdate(time);
  for (EngineSystem* system : systems) system->OnAnimate(time);
  world->RunLateUpdates();
  for (EngineSystem* system : systems) system->OnCameras(time);
  for (EngineSystem* system : systems) system->OnRender(time);
  // Runs after the last phase, so rendering is finished before destroyed objects are flushed.
  world->FlushDestroyed();
}

void Engine::Quit() { world->RunApplicationQuit(); }

}  // namespace sa
