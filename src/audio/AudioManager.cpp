/*
 * Plays effect sounds through a fixed pool of scene objects and music through one source. Awake
 * builds the pool and resolves clip names to ids, so plays by name depend on it having run. Such a
 * play looks up the id and starts a routine, which takes an inactive player through StartPlayer,
 * moves it along with the followed object each frame and deactivates it once the sound ends.
 * Inactive means free, and a turn count per player tells an earlier holder that its player has
 * been handed on. After setup, the music volume goes through MusicVolumeHeard, which applies the
 * stored switch.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <iterator>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/FieldList.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "progress/Progress.h"

namespace {

// Every effect the game's code asks for by name.
constexpr const char* GameEffectClips[] = {
    "Car",      "Walk",    "GlassBreak", "Pistol",          "Wind",    "Slienced", "SliverBullet",
    "Revolver", "ShotGun", "Hit",        "Victory",         "Drop",    "Break",    "Explosion",
    "Button",   "ItemBuy", "New Agent",  "New Agnet Panel", "Gauge Up"};

// The stored value counts as "off" when positive, so 0 leaves the sound on. It is read afresh on
// each call, which lets a changed setting take effect without any notification.
bool SwitchedOff(Progress::IntKey key) { return Progress::Current().Get(key) > 0; }

sa::RoutineScheduler& Routines() { return sa::Engine::Current().Routines(); }

}  // namespace

std::vector<std::string> AudioManager::DefaultEffectClips() {
  return {std::begin(GameEffectClips), std::end(GameEffectClips)};
}

// Awake passes the same two names to FillClipMap for its warnings, so a renamed field has to
// change there too.
void AudioManager::DescribeFields(sa::FieldList<AudioManager>& fields) {
  fields.Add("effectClips", &AudioManager::effectClips).Add("bgClips", &AudioManager::bgClips);
}

void AudioManager::Awake() {
  // When the singleton check fails, this copy stops here and makes no source, pool or clip maps.
  if (!SingletonInitialize()) return;
  sa::GameObject& self = GetGameObject();
  sa::AudioSource* music = self.GetComponent<sa::AudioSource>();
  if (!music) {
    // A scene may leave the music source out; the manager then brings its own looping one.
    music = &self.AddComponent<sa::AudioSource>();
    music->SetPlayOnAwake(false);
    music->SetLoop(true);
    music->SetVolume(DefaultMusicVolume);
  }
  backGroundSound = music;
  // Read before the music switch is ever applied to the source. Taken later, it could pick up a
  // muted 0 as the volume asked for, and switching the music back on would stay silent.
  bgmVolume = music->Volume();

  sa::GameObject* audio = self.FindChild("Audio");
  if (!audio) audio = &GetWorld().CreateObject("Audio", &self);
  audioObject = audio;
  effectSoundList.clear();
  // Runs parallel to effectSoundList: entry i counts the turns of player i, so the two must keep
  // the same size and order.
  playerTurns.assign(EffectPlayerCount, 0);
  for (int i = 0; i < EffectPlayerCount; ++i) {
    // Made while active, so each source gets its device voice now and never during play.
    sa::GameObject& player = GetWorld().CreateObject("EffectSoundPlayer", audio);
    sa::AudioSource& source = player.AddComponent<sa::AudioSource>();
    source.SetLoop(false);
    source.SetPlayOnAwake(false);
    // Inactive is the pool's mark for a free player, so each one starts out available.
    player.SetActive(false);
    effectSoundList.emplace_back(&player);
  }

  // The maps are filled only here; a later change to either name list does not reach them.
  FillClipMap(effectClips, effectClipDic, "effectClips");
  FillClipMap(bgClips, bgClipDic, "bgClips");
}

void AudioManager::FillClipMap(const std::vector<std::string>& names,
                               std::map<std::string, sa::ClipId, std::less<>>& map, const char* field) {
  map.clear();
  const sa::AudioSystem* system = sa::AudioSystem::Of(GetWorld());
  if (!system) {
    // An empty list loses nothing without an audio system, so it gets no warning.
    if (!names.empty()) {
      sa::log::Warning("audio: " + GetGameObject().Path() + ": AudioManager." + field +
                       ": the world has no audio system; these clips stay silent");
    }
    return;
  }
  for (const std::string& name : names) {
    const sa::ClipId id = system->Clips().Find(name);
    if (!id.IsValid()) {
      sa::log::Warning("audio: " + GetGameObject().Path() + ": AudioManager." + field + ": no clip named \"" +
                       name + "\"");
    } else if (!map.emplace(name, id).second) {
      // emplace keeps the entry already there, so a repeated name costs only this warning.
      sa::log::Warning("audio: " + GetGameObject().Path() + ": AudioManager." + field + ": \"" + name +
                       "\" is listed twice");
    }
  }
}

void AudioManager::Start() {
  // Checking first keeps a clip list without "Music" from logging an error at every start.
  if (bgClipDic.contains("Music")) PlayBackgroundSoundStart("Music");
}

void AudioManager::Update() {
  sa::AudioSource* music = backGroundSound.Get();
  if (!music) return;
  const float heard = MusicVolumeHeard();
  // This runs every frame, so a volume set directly on the source is soon overwritten.
  // SetBGMVolume is the way to make a change last.
  if (music->Volume() != heard) music->SetVolume(heard);
}

void AudioManager::FixedUpdate() { soudPlayTime += sa::Engine::Current().GetTime().DeltaTime(); }

// Muting leaves bgmVolume untouched: with 0.5 asked for, the switch gives 0 and turning it back
// gives 0.5 again.
float AudioManager::MusicVolumeHeard() const { return SwitchedOff(Progress::Music) ? 0.0f : bgmVolume; }

// Effect sounds.

void AudioManager::PlayEffectSoundStart(std::string_view clipName, float volume,
                                        const sa::Transform& follow) {
  soudPlayTime = 0;
  StartSingleClip(clipName, volume, follow, 1, false);
}

void AudioManager::PlayEffectSoundStart(std::string_view clipName, float volume, const sa::Transform& follow,
                                        float pitch, bool loop) {
  soudPlayTime = 0;
  const sa::RoutineHandle handle = StartSingleClip(clipName, volume, follow, pitch, loop);
  // Ended routines are dropped here, so the footsteps of a long stage do not pile up.
  std::erase_if(recordedRoutines, [](sa::RoutineHandle recorded) { return !Routines().IsRunning(recorded); });
  // AllStopEffectSound ends looping plays through this list, so a running handle must not be
  // dropped.
  if (Routines().IsRunning(handle)) recordedRoutines.push_back(handle);
}

// Takes the id as given, without consulting effectClipDic, and leaves soudPlayTime alone.
void AudioManager::PlayEffectSoundStart(sa::ClipId clip, float volume, const sa::Transform& follow) {
  Routines().Start(*this, SingleClipRoutine(clip, volume, &follow.Owner(), 1, false));
}

void AudioManager::PlayEffectSoundStart(const std::vector<sa::ClipId>& clips, float volume,
                                        const sa::Transform& follow) {
  Routines().Start(*this, ChainedRoutine(clips, volume, &follow.Owner()));
}

sa::RoutineHandle AudioManager::StartSingleClip(std::string_view clipName, float volume,
                                                const sa::Transform& follow, float pitch, bool loop) {
  // The map's transparent comparison lets a string_view be looked up without building a
  // std::string.
  const auto found = effectClipDic.find(clipName);
  if (found == effectClipDic.end()) {
    sa::log::Error("audio: AudioManager: no effect clip named \"" + std::string(clipName) +
                   "\"; nothing plays");
    return {};
  }
  return Routines().Start(*this, SingleClipRoutine(found->second, volume, &follow.Owner(), pitch, loop));
}

sa::GameObject* AudioManager::EffectAudioSetting(sa::ClipId clip, float volume, const sa::Transform& follow,
                                                 float pitch) {
  // No routine watches a player handed out this way, so it counts as busy until something
  // deactivates it, as AllStopEffectSound does.
  return StartPlayer(clip, volume, &follow, pitch).player.Get();
}

AudioManager::PlayerTicket AudioManager::StartPlayer(sa::ClipId clip, float volume,
                                                     const sa::Transform* follow, float pitch) {
  for (std::size_t index = 0; index < effectSoundList.size(); ++index) {
    sa::GameObject* player = effectSoundList[index].Get();
    // Passes over players whose object is gone as well as those in use; the lowest free index
    // wins.
    if (!player || player->ActiveSelf()) continue;
    sa::AudioSource* source = player->GetComponent<sa::AudioSource>();
    if (!source) continue;
    source->SetClip(clip);
    source->SetPitch(pitch);
    source->SetVolume(volume);
    source->SetSpatialBlend(0);
    if (follow) {
      player->GetTransform().SetLocalPosition(follow->Position());
      player->GetTransform().SetLocalRotation(follow->Rotation());
    }
    // Being active also reserves the player: the next search skips it.
    player->SetActive(true);
    source->Play();
    // Switched-off effects still hold their player for their whole length, silently.
    if (SwitchedOff(Progress::Sound)) source->SetVolume(0);
    // The new count goes into both the ticket and the pool's record. If a player's first holder
    // got turn 1 and it is handed out again as turn 2, the first ticket no longer matches and
    // Holds turns false for it.
    return {player, index, ++playerTurns[index]};
  }
  return {};
}

bool AudioManager::Holds(const PlayerTicket& ticket) const {
  // A player freed by AllStopEffectSound may already play someone else's sound: that one is not ours.
  return ticket.player.IsValid() && playerTurns[ticket.index] == ticket.turn;
}

// The parameters are taken by value because the routine outlives the call that started it. The
// followed object is held as a Ref and asked for again each frame, since it may disappear while
// the sound plays.
sa::Routine AudioManager::SingleClipRoutine(sa::ClipId clip, float volume, sa::Ref<sa::GameObject> follow,
                                            float pitch, bool loop) {
  const sa::GameObject* target = follow.Get();
  const PlayerTicket ticket = StartPlayer(clip, volume, target ? &target->GetTransform() : nullptr, pitch);
  if (!ticket.player) co_return;
  for (;;) {
    // This has to come before anything touches the player. Otherwise an outdated routine could
    // move or silence a sound that now belongs to another holder.
    if (!Holds(ticket)) co_return;
    sa::GameObject& player = *ticket.player;
    sa::AudioSource& source = *player.GetComponent<sa::AudioSource>();
    if ((!source.IsPlaying() && !loop) || isStop) {
      // Returns the player to the pool. A one-shot gets here once its source has finished; a loop
      // does not end for that reason.
      player.SetActive(false);
      co_return;
    }
    // If the followed object is gone, the sound plays on from its last position.
    if (const sa::GameObject* followed = follow.Get()) {
      player.GetTransform().SetPosition(followed->GetTransform().Position());
    }
    // Looping is ours, not the source's: a loop runs exactly as long as this routine.
    if (!source.IsPlaying()) source.Play();
    co_await sa::NextFrame{};
  }
}

// The clip list is copied into the routine because the caller's vector may be gone before the
// later clips play. Each clip takes its own player, so the chain may move between players.
sa::Routine AudioManager::ChainedRoutine(std::vector<sa::ClipId> clips, float volume,
                                         sa::Ref<sa::GameObject> follow) {
  for (const sa::ClipId clip : clips) {
    const sa::GameObject* target = follow.Get();
    const PlayerTicket ticket = StartPlayer(clip, volume, target ? &target->GetTransform() : nullptr, 1);
    if (!ticket.player) continue;
    // Holds is tested first, so the player is only dereferenced while it exists and is still ours.
    while (Holds(ticket) && ticket.player->GetComponent<sa::AudioSource>()->IsPlaying()) {
      if (const sa::GameObject* followed = follow.Get()) {
        ticket.player->GetTransform().SetPosition(followed->GetTransform().Position());
        ticket.player->GetTransform().SetRotation(followed->GetTransform().Rotation());
      }
      co_await sa::NextFrame{};
    }
    // The loop also ends when the player was handed on, and then it must be left to its new
    // holder.
    if (Holds(ticket)) ticket.player->SetActive(false);
  }
}

void AudioManager::AllStopEffectSound() {
  isStop = true;
  if (sa::GameObject* audio = audioObject.Get()) {
    for (std::size_t i = 0; i < audio->ChildCount(); ++i) {
      sa::GameObject& child = audio->Child(i);
      // Only active children are in use. The turn counts stay as they are; a routine that is not
      // recorded notices the stop by its silent source or, after a new handout, by the changed
      // turn.
      if (!child.ActiveSelf()) continue;
      if (sa::AudioSource* source = child.GetComponent<sa::AudioSource>()) source->Stop();
      child.SetActive(false);
    }
  }
  // Stopping the sources is not enough for loops: SingleClipRoutine would find its source silent
  // and call Play again on the next frame.
  for (const sa::RoutineHandle handle : recordedRoutines) Routines().Stop(handle);
  recordedRoutines.clear();
  isStop = false;
}

// Music.

void AudioManager::PlayBackgroundSoundStart(std::string_view clipName) {
  const auto found = bgClipDic.find(clipName);
  if (found == bgClipDic.end()) {
    sa::log::Error("audio: AudioManager: no music clip named \"" + std::string(clipName) +
                   "\"; nothing plays");
    return;
  }
  Routines().Start(*this, MusicRoutine(found->second));
}

sa::Routine AudioManager::MusicRoutine(sa::ClipId clip) {
  sa::AudioSource* music = backGroundSound.Get();
  const sa::AudioSystem* system = sa::AudioSystem::Of(GetWorld());
  // The comparison goes by clip name, so asking for the clip already set neither restarts it nor
  // touches its volume.
  if (music && system && music->Clip() != system->Clips().Get(clip).name) {
    music->Stop();
    music->SetClip(clip);
    // Set before Play, so switched-off music is not heard even for a moment.
    music->SetVolume(MusicVolumeHeard());
    music->Play();
  }
  // This wait is what makes the function a coroutine; without it the body would have to return a
  // Routine itself.
  co_await sa::NextFrame{};
}

void AudioManager::StopBGM() {
  if (sa::AudioSource* music = backGroundSound.Get()) music->Stop();
}

void AudioManager::SetBGMVolume(float volume) {
  // Out-of-range requests are clamped, 1.5 to 1 and -0.2 to 0. The value is kept even while the
  // music is switched off, ready for when it is turned on.
  bgmVolume = std::clamp(volume, 0.0f, 1.0f);
  if (sa::AudioSource* music = backGroundSound.Get()) music->SetVolume(MusicVolumeHeard());
}
