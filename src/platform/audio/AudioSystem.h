#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/time/EngineSystem.h"

namespace sa {

class World;
class AudioSource;
class AudioListenerComponent;

/// The sound of one world: owns the clip library and the device made on it, gives every
/// `AudioSource` of the world its voice, and in the render phase of each frame moves the
/// listener to the live `AudioListenerComponent` (the one enabled last), sends every enabled
/// source's world position, then advances the device by the frame's real (unscaled) delta, so
/// sounds and delays keep running in slow motion and at time scale 0.
///
/// Components reach it through their world's services (`AudioSystem::Of(world)`). Sources and listeners
/// already enabled when the system is made are adopted (bound and followed, but not started). When the system
/// goes first, sources keep their fields, their voices turn invalid and they stay silent until another system
/// binds them.
class AudioSystem final : public EngineSystem {
 public:
  /// Binds to `world` (at most one system per world). `device` must be made on `*clips`; both
  /// live as long as the system.
  AudioSystem(World& world, std::unique_ptr<ClipLibrary> clips, std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The audio system serving `world` (its `WorldServices` entry), or nullptr.
  static AudioSystem* Of(const World& world);

  /// The world whose sources this system plays.
  World& GetWorld() const { return world; }
  /// The device (pause, master volume, mute; tests read recording devices through it).
  AudioDevice& Device() { return *device; }
  const AudioDevice& Device() const { return *device; }
  /// Every clip sources can name.
  const ClipLibrary& Clips() const { return *clips; }
  /// Enabled sources whose positions follow their objects.
  std::size_t EnabledSourceCount() const { return sources.size(); }

  /// Listener and source positions, then `AudioDevice::Update` with the real frame delta.
  void OnRender(const Time& time) override;

 private:
  friend class AudioSource;
  friend class AudioListenerComponent;
  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Add(AudioListenerComponent& listener);
  void Remove(AudioListenerComponent& listener);
  void MoveListener();

  World& world;
  // Declared before the device, which keeps a reference to it.
  std::unique_ptr<ClipLibrary> clips;
  std::unique_ptr<AudioDevice> device;
  std::vector<AudioSource*> sources;
  std::vector<AudioListenerComponent*> listeners;
};

}  // namespace sa
