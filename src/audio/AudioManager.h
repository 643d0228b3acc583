#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/GenericSingletonClass.h"
#include "platform/audio/AudioClip.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Ref.h"

namespace sa {
class AudioSource;
class Transform;
template <typename T>
class FieldList;
}  // namespace sa

/// The game's one place for sound: a fixed pool of ten effect-sound players under the child
/// object "Audio", clips looked up by name, one-shot, looping and chained effect sounds that
/// follow a scene object, a stop for all of them at once, and the background music. Effect
/// sounds obey the stored `Progress::Sound` switch (greater than 0: they play at volume 0) and
/// the music the `Progress::Music` switch (greater than 0: it plays at volume 0). Vibration goes
/// through `GameController::HpaTic`, not through here.
class AudioManager : public GenericSingletonClass<AudioManager> {
 public:
  static constexpr const char* TypeName = "AudioManager";
  /// Effect-sound players made on creation; the pool never grows.
  static constexpr int EffectPlayerCount = 10;
  /// Volume of the music source when the manager has to make it itself.
  static constexpr float DefaultMusicVolume = 0.5f;

  sa::Ref<sa::AudioSource> backGroundSound;              ///< the music source, on the manager's own object
  std::vector<sa::Ref<sa::GameObject>> effectSoundList;  ///< the players, filled on creation
  std::map<std::string, sa::ClipId, std::less<>> bgClipDic;      ///< music clips by clip name
  std::map<std::string, sa::ClipId, std::less<>> effectClipDic;  ///< effect clips by clip name
  float soudPlayTime = 0.05f;  ///< grows by the fixed step, zeroed by the plays by name; nothing reads it
  /// The designer's effect clips, by name in the clip library; every name the game asks for.
  std::vector<std::string> effectClips = DefaultEffectClips();
  /// The designer's music clips, by name in the clip library.
  std::vector<std::string> bgClips = {"Music"};
  std::vector<sa::RoutineHandle> recordedRoutines;  ///< the pitched plays, stopped by `AllStopEffectSound`
  bool isStop = false;                              ///< true only while `AllStopEffectSound` runs

  /// Every effect clip name the game asks for: the default of `effectClips`.
  static std::vector<std::string> DefaultEffectClips();
  /// Designer fields: effectClips, bgClips.
  static void DescribeFields(sa::FieldList<AudioManager>& fields);
  /// Takes the music source, makes the ten players and fills the clip maps.
  void Awake() override;
  /// Starts the music loop "Music" when the music clips hold it.
  void Start() override;
  /// Applies the music switch to the music source, so the settings panel takes effect at once.
  void Update() override;
  /// Advances `soudPlayTime` by the fixed step.
  void FixedUpdate() override;

  /// One-shot effect `clipName` at `follow`, pitch 1; its routine is not recorded.
  void PlayEffectSoundStart(std::string_view clipName, float volume, const sa::Transform& follow);
  /// Effect `clipName` at `follow` with `pitch`; recorded, so a `loop` runs until `AllStopEffectSound`.
  void PlayEffectSoundStart(std::string_view clipName, float volume, const sa::Transform& follow, float pitch,
                            bool loop);
  /// One-shot effect of `clip` (a clip of the audio system's library) at `follow`, pitch 1.
  void PlayEffectSoundStart(sa::ClipId clip, float volume, const sa::Transform& follow);
  /// `clips` one after the other, each on a free player at `follow`; a clip without a free player is skipped.
  void PlayEffectSoundStart(const std::vector<sa::ClipId>& clips, float volume, const sa::Transform& follow);
  /// Takes the first free player, sets it up at `follow`'s world pose and plays `clip`; returns the
  /// player, or nullptr (nothing plays) when all ten are busy.
  sa::GameObject* EffectAudioSetting(sa::ClipId clip, float volume, const sa::Transform& follow, float pitch);
  /// Stops every effect sound now: busy players are stopped and freed, recorded routines stopped.
  void AllStopEffectSound();

  /// Plays music clip `clipName` on the music source; the clip already set there keeps playing.
  void PlayBackgroundSoundStart(std::string_view clipName);
  /// Stops the music source.
  void StopBGM();
  /// Sets the music's volume in [0, 1] (heard as 0 while the music switch is off).
  void SetBGMVolume(float volume);

 private:
  /// A player handed out by `StartPlayer`; it stays the holder's while the player's turn is unchanged.
  struct PlayerTicket {
    sa::Ref<sa::GameObject> player;
    std::size_t index = 0;
    std::uint32_t turn = 0;
  };
  PlayerTicket StartPlayer(sa::ClipId clip, float volume, const sa::Transform* follow, float pitch);
  bool Holds(const PlayerTicket& ticket) const;
  sa::RoutineHandle StartSingleClip(std::string_view clipName, float volume, const sa::Transform& follow,
                                    float pitch, bool loop);
  sa::Routine SingleClipRoutine(sa::ClipId clip, float volume, sa::Ref<sa::GameObject> follow, float pitch,
                                bool loop);
  sa::Routine ChainedRoutine(std::vector<sa::ClipId> clips, float volume, sa::Ref<sa::GameObject> follow);
  sa::Routine MusicRoutine(sa::ClipId clip);
  void FillClipMap(const std::vector<std::string>& names, std::map<std::string, sa::ClipId, std::less<>>& map,
                   const char* field);
  float MusicVolumeHeard() const;

  sa::Ref<sa::GameObject> audioObject;     ///< the child "Audio" holding the players
  std::vector<std::uint32_t> playerTurns;  ///< per player, how often it was handed out
  float bgmVolume = DefaultMusicVolume;    ///< the music volume asked for, before the music switch
};
