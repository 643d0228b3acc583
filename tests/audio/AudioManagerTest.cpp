/*
 * Plays effects and music through an AudioManager and judges them by the state of its pooled
 * players and by the loudness of the recorded output. Test tones of known length and amplitude let
 * both be worked out in advance: at 60 frames a second "Short" lasts 12 frames, "Long" and
 * "Jingle" 60 and "Music" 120. A last test swaps in the game's synthesised clips and the manager's
 * default clip names, and expects a silent log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "art/SynthesizedClips.h"
#include "audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/TestClips.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "progress/Progress.h"
#include "support/Frames.h"

namespace sa {
namespace {

// The RMS of a sine wave is its amplitude divided by the square root of two; a volume scales it in
// proportion.
const double ToneRms = test::ToneAmplitude / std::sqrt(2.0);

/// A manager made in code in an engine whose audio system records what is heard, on test
/// tones: effects "Short" (0.2 s) and "Long" (1 s), music "Music" (2 s) and "Jingle" (1 s).
/// Frames last 1/60 s; the first frame has run (the manager's `Start`: the music loop plays).
class AudioManagerTest : public ::testing::Test {
 protected:
  AudioManagerTest() {
    log::SetEcho(false);
    auto clips = std::make_unique<ClipLibrary>();
    clips->Register(test::MakeTone("Short", 0.2));
    clips->Register(test::MakeTone("Long", 1.0));
    clips->Register(test::MakeTone("Music", 2.0, ClipLoop::Seamless));
    clips->Register(test::MakeTone("Jingle", 1.0));
    // The device is built on the library before the audio system takes ownership of it. Moving the
    // unique_ptr leaves the library itself in place, so the device's view of it stays good.
    auto device = std::make_unique<RecordingAudioDevice>(*clips);
    // The audio system will own the device; this plain pointer is kept for reading the recording
    // and is valid only while `audio` lives.
    recording = device.get();
    audio = std::make_unique<AudioSystem>(engine.GetWorld(), std::move(clips), std::move(device));
    engine.AddSystem(*audio);

    GameObject& object = engine.GetWorld().CreateObject("AudioManager");
    // The manager builds its players and clip maps when it first becomes active. Keeping the
    // object inactive lets the clip lists be set before that happens; on an active object the
    // default names would be used.
    object.SetActive(false);
    manager = &object.AddComponent<AudioManager>();
    manager->effectClips = {"Short", "Long"};
    manager->bgClips = {"Music", "Jingle"};
    object.SetActive(true);
    speaker = &engine.GetWorld().CreateObject("Speaker");
    Frames(1);
  }
  // The objects go while their audio system is still in place, and the system leaves the engine
  // before it is destroyed. `audio` is declared after `engine` and so dies first, which would
  // leave the engine with a dead system.
  ~AudioManagerTest() override {
    engine.GetWorld().DestroyAll();
    engine.RemoveSystem(*audio);
    log::SetEcho(true);
  }

  void Frames(int count) { test::RunFrames(engine, count); }
  const Transform& Where() const { return speaker->GetTransform(); }
  ClipId Clip(const char* name) const { return audio->Clips().Find(name); }
  GameObject& Player(std::size_t index) const { return *manager->effectSoundList.at(index); }
  AudioSource& PlayerSource(std::size_t index) const { return *Player(index).GetComponent<AudioSource>(); }
  // A player is busy exactly while its object is active; that flag is how the pool marks a player
  // as taken.
  int BusyPlayers() const {
    int busy = 0;
    for (const auto& player : manager->effectSoundList) busy += player->ActiveSelf() ? 1 : 0;
    return busy;
  }
  /// RMS of the next `frames` frames.
  double Listen(int frames) {
    // Drops what was heard earlier, so the result covers only the frames run here.
    recording->ClearRecording();
    Frames(frames);
    return test::Rms(recording->Recording());
  }

  // Declared first, so it is destroyed last and still captures what the members below log as they
  // go.
  log::Capture logLines;
  Engine engine;
  RecordingAudioDevice* recording = nullptr;
  std::unique_ptr<AudioSystem> audio;
  AudioManager* manager = nullptr;
  GameObject* speaker = nullptr;
};

TEST_F(AudioManagerTest, CreationMakesTenFreePlayersUnderAudioAndTheClipMaps) {
  ASSERT_EQ(manager->effectSoundList.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Player(i).Name(), "EffectSoundPlayer");
    ASSERT_NE(Player(i).Parent(), nullptr);
    EXPECT_EQ(Player(i).Parent()->Name(), "Audio");
    EXPECT_EQ(Player(i).Parent()->Parent(), &manager->GetGameObject());
    EXPECT_FALSE(Player(i).ActiveSelf()) << "free";
    EXPECT_FALSE(PlayerSource(i).Loop());
    EXPECT_FALSE(PlayerSource(i).PlayOnAwake());
  }
  EXPECT_EQ(manager->backGroundSound.Get(), manager->GetGameObject().GetComponent<AudioSource>());
  EXPECT_EQ(manager->effectClipDic.size(), 2u);
  EXPECT_EQ(manager->effectClipDic.at("Long"), Clip("Long"));
  EXPECT_EQ(manager->bgClipDic.at("Jingle"), Clip("Jingle"));
}

TEST_F(AudioManagerTest, PlayingCreatesNoAudioObjects) {
  const std::size_t sources = audio->Device().SourceCount();
  const std::size_t objects = manager->GetGameObject().FindChild("Audio")->ChildCount();
  // Forty sounds are four times the pool's size. One starts every 4 frames and lasts 12, so only a
  // few overlap and players must be reused.
  for (int i = 0; i < 40; ++i) {
    manager->PlayEffectSoundStart("Short", 1, Where());
    Frames(4);
  }
  EXPECT_EQ(audio->Device().SourceCount(), sources);
  EXPECT_EQ(manager->GetGameObject().FindChild("Audio")->ChildCount(), objects);
}

TEST_F(AudioManagerTest, TheEleventhSoundIsDroppedAndTheTenPlayOn) {
  for (int i = 0; i < 10; ++i) manager->PlayEffectSoundStart("Long", 1, Where());
  EXPECT_EQ(BusyPlayers(), 10);
  // Counted with all ten players taken, so an eleventh routine that lingered would show as one
  // more.
  const std::size_t routines = engine.Routines().RunningCount();
  manager->PlayEffectSoundStart("Short", 1, Where());
  EXPECT_EQ(engine.Routines().RunningCount(), routines) << "the routine that asked ended at once";
  EXPECT_EQ(manager->EffectAudioSetting(Clip("Short"), 1, Where(), 1), nullptr);
  Frames(30);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(PlayerSource(i).Clip(), "Long") << i;
    EXPECT_TRUE(PlayerSource(i).IsPlaying()) << i;
  }
  // 30 + 35 = 65 frames, just past the 60 of "Long".
  Frames(35);
  EXPECT_EQ(BusyPlayers(), 0) << "each player is free again at its clip's end";
}

TEST_F(AudioManagerTest, APlayerTakesTheVolumePitchAndTheFollowedPose) {
  speaker->GetTransform().SetPosition({1, 2, 3});
  speaker->GetTransform().SetEulerAngles({0, 90, 0});
  GameObject* player = manager->EffectAudioSetting(Clip("Long"), 0.4f, Where(), 1.5f);
  ASSERT_EQ(player, &Player(0)) << "the first free player";
  const AudioSource& source = PlayerSource(0);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Volume(), 0.4f);
  EXPECT_FLOAT_EQ(source.Pitch(), 1.5f);
  EXPECT_EQ(source.SpatialBlend(), 0.0f);
  EXPECT_EQ(player->GetTransform().LocalPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(player->GetTransform().LocalEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(manager->EffectAudioSetting(Clip("Long"), 1, Where(), 1), &Player(1));
}

TEST_F(AudioManagerTest, TheSoundSwitchSilencesEffectsThatStillHoldTheirPlayer) {
  // With the music stopped, the recording holds the effect alone.
  manager->StopBGM();
  struct Case {
    int stored;
    double rms;
  };
  // The stored value counts as "off" when above zero: 0 plays, and 3 silences just as 1 does.
  const Case cases[] = {{0, ToneRms * 0.8}, {1, 0.0}, {3, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("Sound = " + std::to_string(c.stored));
    Progress(engine.Settings()).Set(Progress::Sound, c.stored);
    manager->PlayEffectSoundStart("Long", 0.8f, Where());
    EXPECT_FLOAT_EQ(PlayerSource(0).Volume(), c.stored > 0 ? 0.0f : 0.8f);
    EXPECT_NEAR(Listen(30), c.rms, 0.01);
    // 30 + 24 = 54 of the clip's 60 frames have passed, so the player must still be held; the 8
    // after that bring it to 62. Each round therefore ends with player 0 free for the next.
    Frames(24);
    EXPECT_EQ(BusyPlayers(), 1) << "held for its full length";
    Frames(8);
    EXPECT_EQ(BusyPlayers(), 0);
  }
}

TEST_F(AudioManagerTest, ALoopingSoundEndsOnlyThroughAllStopEffectSound) {
  manager->StopBGM();
  // The last two arguments are the pitch and whether to loop.
  manager->PlayEffectSoundStart("Short", 0.3f, Where(), 1, true);
  for (int quarter = 0; quarter < 8; ++quarter) {
    SCOPED_TRACE(quarter);
    // Eight rounds of 15 frames make 2 s, ten lengths of the clip. The factor 0.8 leaves room for
    // brief gaps where the clip restarts.
    EXPECT_GT(Listen(15), ToneRms * 0.3 * 0.8) << "heard through every quarter second, 0.2 s clip or not";
    EXPECT_EQ(BusyPlayers(), 1);
  }
  EXPECT_FALSE(PlayerSource(0).Loop()) << "the routine loops it, not the source";
  manager->AllStopEffectSound();
  EXPECT_EQ(BusyPlayers(), 0);
  EXPECT_TRUE(manager->recordedRoutines.empty());
  EXPECT_EQ(Listen(30), 0.0);
  EXPECT_EQ(BusyPlayers(), 0) << "its routine was stopped, so nothing restarts it";
}

TEST_F(AudioManagerTest, AllStopEffectSoundEndsOneShotsAndFreesThePlayerForTheNextSound) {
  manager->PlayEffectSoundStart("Long", 1, Where());
  manager->PlayEffectSoundStart("Long", 1, Where(), 1.2f, false);
  Frames(5);
  manager->AllStopEffectSound();
  EXPECT_EQ(BusyPlayers(), 0);
  // What the victory pose and a retry do: a new sound at once on the freed player.
  manager->PlayEffectSoundStart("Short", 1, Where(), 1, true);
  ASSERT_TRUE(Player(0).ActiveSelf());
  // More than three lengths of "Short", so the player is still active only because the new sound
  // loops.
  Frames(40);
  EXPECT_TRUE(Player(0).ActiveSelf()) << "the stopped sound's routine leaves the new sound alone";
  EXPECT_EQ(PlayerSource(0).Clip(), "Short");
  EXPECT_EQ(BusyPlayers(), 1);
}

TEST_F(AudioManagerTest, AChainedSoundPlaysItsClipsInOrder) {
  manager->PlayEffectSoundStart(std::vector<ClipId>{Clip("Short"), Clip("Long")}, 1, Where());
  EXPECT_EQ(PlayerSource(0).Clip(), "Short");
  // The first clip lasts 12 frames: at frame 10 it still plays, and by frame 15 the second has
  // taken over.
  Frames(10);
  EXPECT_EQ(PlayerSource(0).Clip(), "Short");
  Frames(5);
  EXPECT_EQ(BusyPlayers(), 1);
  EXPECT_EQ(PlayerSource(0).Clip(), "Long") << "the next clip follows the first";
  // 15 + 62 = 77 frames, past the 72 that both clips take together.
  Frames(62);
  EXPECT_EQ(BusyPlayers(), 0) << "the chain ends after its last clip";
}

TEST_F(AudioManagerTest, AllStopEffectSoundDuringAChainStopsOnlyTheCurrentClip) {
  manager->PlayEffectSoundStart(std::vector<ClipId>{Clip("Long"), Clip("Short")}, 1, Where());
  Frames(3);
  // The stop frees the player at once but leaves the chain's own routine running, and that routine
  // goes on to the next clip.
  manager->AllStopEffectSound();
  EXPECT_EQ(BusyPlayers(), 0);
  Frames(1);
  EXPECT_EQ(BusyPlayers(), 1) << "the next clip starts on the next frame";
  EXPECT_EQ(PlayerSource(0).Clip(), "Short");
  EXPECT_TRUE(PlayerSource(0).IsPlaying());
}

TEST_F(AudioManagerTest, ASoundFollowsItsObjectAndStaysWhereItWasWhenTheObjectGoes) {
  manager->PlayEffectSoundStart("Long", 1, Where());
  speaker->GetTransform().SetPosition({5, 0, -2});
  Frames(1);
  EXPECT_EQ(Player(0).GetTransform().Position(), Vec3(5, 0, -2));
  // From here on `speaker` points to a destroyed object, so Where() must not be called again in
  // this test.
  engine.GetWorld().Destroy(*speaker);
  Frames(3);
  EXPECT_EQ(Player(0).GetTransform().Position(), Vec3(5, 0, -2));
  EXPECT_TRUE(PlayerSource(0).IsPlaying()) << "it plays on";
}

TEST_F(AudioManagerTest, AnUnknownClipNamePlaysNothingAndSaysSo) {
  manager->PlayEffectSoundStart("Tuba", 1, Where());
  manager->PlayBackgroundSoundStart("Tuba");
  EXPECT_EQ(BusyPlayers(), 0);
  EXPECT_TRUE(logLines.Contains("audio: AudioManager: no effect clip named \"Tuba\"; nothing plays"));
  EXPECT_TRUE(logLines.Contains("audio: AudioManager: no music clip named \"Tuba\"; nothing plays"));
  // A failed request leaves the current music in place.
  EXPECT_EQ(manager->backGroundSound->Clip(), "Music");
}

TEST_F(AudioManagerTest, TheMusicLoopStartsWithTheScene) {
  const AudioSource& music = *manager->backGroundSound;
  EXPECT_EQ(music.Clip(), "Music");
  EXPECT_TRUE(music.Loop());
  Frames(150);
  EXPECT_TRUE(music.IsPlaying()) << "past the 2 s clip's end";
}

TEST_F(AudioManagerTest, AskingForTheMusicThatPlaysDoesNotRestartIt) {
  // With looping off, the end of the clip reveals a restart. Started once, "Jingle" ends at frame
  // 60 and is silent at frame 66; restarted at frame 36 it would play on until frame 96.
  manager->backGroundSound->SetLoop(false);
  manager->PlayBackgroundSoundStart("Jingle");
  Frames(36);
  manager->PlayBackgroundSoundStart("Jingle");
  Frames(30);
  EXPECT_FALSE(manager->backGroundSound->IsPlaying()) << "it ended 1 s after its first start";
  manager->PlayBackgroundSoundStart("Music");
  EXPECT_EQ(manager->backGroundSound->Clip(), "Music");
  EXPECT_TRUE(manager->backGroundSound->IsPlaying()) << "another clip does start";
}

TEST_F(AudioManagerTest, TheMusicSwitchMutesTheMusicWhileItIsOff) {
  EXPECT_NEAR(Listen(30), ToneRms * AudioManager::DefaultMusicVolume, 0.01);
  // As with the sound switch, 1 means off and 0 means on. The manager picks up the change on its
  // next frame.
  Progress(engine.Settings()).Set(Progress::Music, 1);
  Frames(1);
  EXPECT_EQ(manager->backGroundSound->Volume(), 0.0f);
  EXPECT_TRUE(manager->backGroundSound->IsPlaying()) << "it plays on, unheard";
  EXPECT_EQ(Listen(30), 0.0);
  // A volume set while the music is off is remembered and takes effect once it is switched on
  // again, as the 0.8 below shows.
  manager->SetBGMVolume(0.8f);
  EXPECT_EQ(manager->backGroundSound->Volume(), 0.0f) << "still off";
  Progress(engine.Settings()).Set(Progress::Music, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(manager->backGroundSound->Volume(), 0.8f);
  EXPECT_NEAR(Listen(30), ToneRms * 0.8, 0.01);
}

TEST(AudioManagerContent, EveryEffectTheGameNamesIsASynthesisedClip) {
  log::SetEcho(false);
  log::Capture lines;
  {
    Engine engine;
    auto clips = std::make_unique<ClipLibrary>();
    art::RegisterSynthesizedClips(*clips);
    auto device = std::make_unique<NullAudioDevice>(*clips);
    AudioSystem audio(engine.GetWorld(), std::move(clips), std::move(device));
    engine.AddSystem(audio);
    AudioManager& manager = engine.GetWorld().CreateObject("AudioManager").AddComponent<AudioManager>();
    // The map is keyed by name, so equal sizes also need the default list to be free of
    // duplicates.
    EXPECT_EQ(manager.effectClipDic.size(), AudioManager::DefaultEffectClips().size());
    EXPECT_TRUE(manager.bgClipDic.contains("Music"));
    test::RunFrames(engine, 1);
    EXPECT_EQ(manager.backGroundSound->Clip(), "Music");
    EXPECT_TRUE(manager.backGroundSound->IsPlaying());
    engine.GetWorld().DestroyAll();
    engine.RemoveSystem(audio);
  }
  // The message is evaluated only on failure, when there is at least one line, so front() is never
  // called on an empty list.
  EXPECT_TRUE(lines.Lines().empty()) << lines.Lines().front();
  log::SetEcho(true);
}

}  // namespace
}  // namespace sa
