/*
 * Runs the sound of one world by keeping lists of its enabled sources and listeners and feeding
 * their positions to the device each frame. Components find the system through the world's
 * services and add or remove themselves as they are enabled and disabled. The lists hold plain
 * pointers and own nothing, so a component has to be removed before it dies.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioListenerComponent.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Assert.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace sa {
namespace {

// Ignores an item that is not listed and keeps the order of the rest, which decides the listener
// in use.
template <typename T>
void EraseOne(std::vector<T*>& list, T& item) {
  auto found = std::find(list.begin(), list.end(), &item);
  if (found != list.end()) list.erase(found);
}

}  // namespace

AudioSystem::AudioSystem(World& world, std::unique_ptr<ClipLibrary> clips,
                         std::unique_ptr<AudioDevice> device)
    : world(world), clips(std::move(clips)), device(std::move(device)) {
  SA_ASSERT(this->clips && this->device, "audio: the audio system needs a clip library and a device");
  SA_ASSERT(&this->device->Clips() == this->clips.get(),
            "audio: the device must be made on the system's clips");
  // Has to come before Provide, after which Of would find this very system.
  SA_ASSERT(Of(world) == nullptr, "audio: the world already has an audio system");
  world.Services().Provide(*this);
  // Adopt what was enabled before the system existed; those sources missed their start.
  for (Component* component : world.LiveComponents()) {
    if (auto* source = dynamic_cast<AudioSource*>(component)) {
      source->Attach(*this);
    } else if (auto* listener = dynamic_cast<AudioListenerComponent*>(component)) {
      Add(*listener);
    }
  }
}

AudioSystem::~AudioSystem() {
  world.Services().Withdraw(*this);
  // The voices turn invalid with the device; the components keep no pointer to this system.
  sources.clear();
  listeners.clear();
}

AudioSystem* AudioSystem::Of(const World& world) { return world.Services().Find<AudioSystem>(); }

void AudioSystem::Add(AudioSource& source) {
  // One entry per source, so that a single Remove leaves no pointer behind.
  if (std::find(sources.begin(), sources.end(), &source) == sources.end()) sources.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) { EraseOne(sources, source); }

// Adding a listed listener moves it to the end, where MoveListener looks. With A and B enabled,
// adding A again gives B, A and A is heard; removing A hands over to B.
void AudioSystem::Add(AudioListenerComponent& listener) {
  EraseOne(listeners, listener);
  listeners.push_back(&listener);
}

void AudioSystem::Remove(AudioListenerComponent& listener) { EraseOne(listeners, listener); }

void AudioSystem::MoveListener() {
  // With no listener enabled, the device keeps the last one it was given.
  if (listeners.empty()) return;
  const Transform& transform = listeners.back()->GetTransform();
  AudioListener moved{.position = transform.Position(), .forward = transform.Forward(), .up = transform.Up()};
  const AudioListener& current = device->Listener();
  if (moved.position == current.position && moved.forward == current.forward && moved.up == current.up)
    return;
  device->SetListener(moved);
}

void AudioSystem::OnRender(const Time& time) {
  // Positions go out before Update, so the device advances with this frame's placement.
  MoveListener();
  for (AudioSource* source : sources) source->FollowObject();
  device->Update(time.UnscaledDeltaTime());
}

}  // namespace sa
