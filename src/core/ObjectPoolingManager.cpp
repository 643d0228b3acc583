/*
 * Builds pools of template copies once and lends them out by pool name. Each pool is a holder
 * object under the manager; a copy whose own active flag is off is free, and GetObject switches it
 * on while ReturnObject switches it off and puts it back under its holder. Timed and particle
 * returns run as routines that end in the same ReturnObject. Pools do not grow, so callers must
 * expect nullptr when every copy is out.
 */
#include "core/ObjectPoolingManager.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/components/ParticleEffect.h"

// Splits at the first underscore and reads the count up to the next one: "Shot_10" and "Shot_10_b"
// both give "Shot" and 10. "Shot_Fx_10", "Shot_10b" and "_10" fail. The outputs may already be
// written when it returns false.
bool ObjectPoolingManager::SplitPoolName(const std::string& name, std::string& pool, int& count) {
  const std::size_t underscore = name.find('_');
  if (underscore == std::string::npos) return false;
  pool = name.substr(0, underscore);
  const std::string rest = name.substr(underscore + 1);
  const std::string digits = rest.substr(0, rest.find('_'));
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  return error == std::errc() && end == digits.data() + digits.size() && !pool.empty();
}

void ObjectPoolingManager::Awake() {
  // A duplicate manager stops here and builds no pools.
  if (!SingletonInitialize()) return;
  for (const std::string& path : poolingList) BuildPool(path);
}

void ObjectPoolingManager::BuildPool(const std::string& resourcePath) {
  sa::TemplateLibrary* templates = sa::Engine::Current().Templates();
  if (!templates) return;
  auto loaded = templates->Load(resourcePath);
  if (!loaded) {
    sa::log::Error(loaded.GetError().message);
    return;
  }
  const std::string templateName = loaded.Value()->value("name", std::string());
  std::string pool;
  int count = 0;
  // The split accepts "Shot_0" and "Shot_-2", so counts below 1 are turned away here.
  if (!SplitPoolName(templateName, pool, count) || count <= 0) {
    sa::log::Error("[ ObjectPooling ] " + resourcePath + ": the template's name needs a count (\"Name_10\")");
    return;
  }
  // The first template keeps the name: after "Shot_10", a "Shot_5" is logged and not built.
  if (auto it = parents.find(pool); it != parents.end() && it->second) {
    sa::log::Error("[ ObjectPooling ] " + pool + ": the pool name occurs twice");
    return;
  }
  sa::World& world = GetWorld();
  sa::GameObject& holder = world.CreateObject(pool, &GetGameObject());
  parents[pool] = &holder;
  // Built under an inactive holder so no copy runs a handler before it is first handed out.
  holder.SetActive(false);
  for (int i = 0; i < count; ++i) {
    auto copy = templates->Instantiate(world, resourcePath, &holder);
    if (!copy) {
      sa::log::Error(copy.GetError().message);
      // Copies made so far stay usable; the pool is just smaller than its name says.
      break;
    }
    // ReturnObject finds the holder by the copy's name, so a copy that is renamed while lent out
    // can no longer be returned.
    copy.Value()->SetName(pool);
    // Must come before the holder is switched on, or the whole pool would become active with it.
    // It also marks the copy as free.
    copy.Value()->SetActive(false);
  }
  holder.SetActive(true);
}

sa::GameObject* ObjectPoolingManager::GetObject(const std::string& name) {
  auto it = parents.find(name);
  parent = it != parents.end() ? it->second : sa::Ref<sa::GameObject>();
  if (!parent) {
    sa::log::Info("[ ObjectPooling ] " + name + " Parent NotFound ");
    parent = GetGameObject().FindChild(name);
    // Only a direct child of the manager may serve as a holder. A failed search is stored as an
    // empty reference, so the next call searches again.
    if (parent && parent->Parent() != &GetGameObject()) parent = nullptr;
    parents[name] = parent;
  }
  if (sa::GameObject* holder = parent.Get()) {
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
      sa::GameObject& copy = holder->Child(i);
      child = &copy;
      // Switching a copy off by hand while it is still under its holder therefore makes it
      // available again.
      if (copy.ActiveSelf()) continue;
      usingObject.emplace_back(&copy);
      copy.SetActive(true);
      return &copy;
    }
  }
  // The line the game has always written, then the pool it was about.
  sa::log::Info(" [ ObjectPooling ] Return Failed: " + name);
  return nullptr;
}

sa::GameObject* ObjectPoolingManager::GetObject(const std::string& name, sa::GameObject& newParent) {
  sa::GameObject* copy = GetObject(name);
  // Once moved, the copy is out of GetObject's reach until ReturnObject brings it back under the
  // holder.
  if (copy) copy->SetParent(&newParent, true);
  return copy;
}

sa::GameObject* ObjectPoolingManager::GetObject(const std::string& name, const sa::Vec3& position) {
  sa::GameObject* copy = GetObject(name);
  if (copy) copy->GetTransform().SetPosition(position);
  return copy;
}

sa::GameObject* ObjectPoolingManager::GetObject(const std::string& name, const sa::Vec3& position,
                                                float rntTime) {
  sa::GameObject* copy = GetObject(name, position);
  if (copy) ReturnObject(copy, rntTime);
  return copy;
}

sa::GameObject* ObjectPoolingManager::GetObject(const std::string& name, float rntTime) {
  sa::GameObject* copy = GetObject(name);
  if (copy) ReturnObject(copy, rntTime);
  return copy;
}

sa::GameObject* ObjectPoolingManager::GetParticleObject(const std::string& name, const sa::Vec3& position) {
  sa::GameObject* copy = GetObject(name, position);
  if (copy) (void)sa::Engine::Current().Routines().Start(*this, StartParticlePlaing(copy));
  return copy;
}

sa::GameObject* ObjectPoolingManager::GetEffectObject(const std::string& name, const sa::Vec3& position) {
  sa::GameObject* copy = GetObject(name, position);
  if (!copy) return nullptr;
  const sa::render::ParticleEffect* effect = copy->GetComponentInChildren<sa::render::ParticleEffect>(true);
  // A particle born at the very end still lives its full lifetime: a duration of 1.5 and a
  // lifetime of 0.5 give 2 seconds. Without an effect the wait is 0.
  ReturnObject(copy, effect ? effect->duration + effect->lifetime : 0.0f);
  return copy;
}

void ObjectPoolingManager::ReturnObject(sa::GameObject* object) {
  if (!object) return;
  auto it = parents.find(object->Name());
  if (it == parents.end() || !it->second) return;
  if (auto pending = pendingReturns.find(object); pending != pendingReturns.end()) {
    // The key may be a reused address: only a reference to this very object counts.
    if (pending->second.first.Get() == object) {
      value = pending->second.second;
      // Cancels the waiting timed return, which could otherwise take the copy away from its next
      // user.
      sa::Engine::Current().Routines().Stop(value);
    }
  }
  object->GetTransform().SetPosition({0, 0, 0});
  object->SetActive(false);
  object->SetParent(it->second.Get(), true);
}

void ObjectPoolingManager::ReturnObject(sa::GameObject* object, float time) {
  if (!object) return;
  const sa::RoutineHandle handle = sa::Engine::Current().Routines().Start(*this, WaitReturn(object, time));
  pendingReturns[object] = {sa::Ref<sa::GameObject>(object), handle};
}

void ObjectPoolingManager::AllReturn() {
  std::vector<sa::Ref<sa::GameObject>> handedOut;
  // Emptying the member first keeps the loop stable: a copy handed out while the others go back
  // lands in the new list.
  handedOut.swap(usingObject);
  for (const sa::Ref<sa::GameObject>& copy : handedOut) {
    // A copy lent twice is listed twice; the second return just repeats the same reset.
    if (sa::GameObject* object = copy.Get()) ReturnObject(object);
  }
}

// The reference is held by value across the wait; if the object is destroyed meanwhile, Get()
// yields null and ReturnObject does nothing.
sa::Routine ObjectPoolingManager::WaitReturn(sa::Ref<sa::GameObject> object, float time) {
  co_await sa::WaitSeconds{time};
  ReturnObject(object.Get());
}

sa::Routine ObjectPoolingManager::StartParticlePlaing(sa::Ref<sa::GameObject> object) {
  sa::render::ParticleEffect* effect =
      object ? object->GetComponentInChildren<sa::render::ParticleEffect>(true) : nullptr;
  sa::Ref<sa::render::ParticleEffect> watched(effect);
  for (;;) {
    // Checked every frame, since the effect may stop or be destroyed between two. A copy without
    // any effect goes back at the first check.
    if (!watched || !watched->IsPlaying()) {
      ReturnObject(object.Get());
      co_return;
    }
    co_await sa::NextFrame{};
  }
}
