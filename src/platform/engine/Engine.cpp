#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace sa {
namespace {
Engine* current = nullptr;
}

Engine::Engine(const EngineDesc& desc) : random(desc.seed) {
  SA_ASSERT(current == nullptr, "only one engine may exist at a time");
  current = this;
  time.SetFixedDeltaTime(desc.fixedDeltaTime);
  world = std::make_unique<World>();
  routines = std::make_unique<RoutineScheduler>(*world, time);
  systems.push_back(routines.get());
  settings = SqliteSettingsStore::OpenInMemory();
}

void Engine::SetSettings(std::unique_ptr<SettingsStore> store) {
  SA_ASSERT(store != nullptr, "settings store must not be null");
  settings = std::move(store);
}

Engine::~Engine() {
  // Objects go first so components' OnDestroy can still reach every system.
  world->DestroyAll();
  routines.reset();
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
  world->FlushDestroyed();
}

void Engine::Quit() { world->RunApplicationQuit(); }

}  // namespace sa
