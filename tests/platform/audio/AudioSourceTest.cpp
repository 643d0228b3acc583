/*
 * Checks how an AudioSource component plays through an AudioSystem, from enabling and delays to
 * distance and listeners. Sources sit on objects in an Engine's world, and the system gives each
 * enabled one a voice on an audio device. State tests run on both the headless and the recording
 * device; the tests of loudness need the recording one, whose samples they measure. Time passes
 * only when a test calls Frames, so lengths and delays are checked as frame counts at 60 per
 * second. The system can come and go during a test, and sources have to cope with both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioListenerComponent.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/CreateAudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/TestClips.h"
#include "platform/content/FieldList.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "support/Frames.h"

namespace sa {
namespace {

// The RMS of a full-volume tone: 0.5 / 1.414, about 0.354. Expected loudness is this times a gain.
const double ToneRms = test::ToneAmplitude / std::sqrt(2.0);

/// An engine with an audio system on the test clips ("Tone" 1 s, "Short" 0.2 s, "Loop" 1 s),
/// run at 60 frames per real second.
class AudioSourceFixture : public ::testing::Test {
 protected:
  AudioSourceFixture() { log::SetEcho(false); }
  ~AudioSourceFixture() override {
    // The system has to leave the engine while both still exist, so this runs before the members
    // are destroyed.
    DropSystem();
    log::SetEcho(true);
  }

  // Drop an existing system first, or the engine would keep a reference to the one that is
  // replaced here.
  void MakeSystem(AudioDevicePreference preference) {
    auto clips = std::make_unique<ClipLibrary>(test::MakeTestLibrary());
    // The device is made from the library before the library is handed over. Moving the unique_ptr
    // does not move the library itself, so references to it stay valid.
    auto device = CreateAudioDevice(*clips, preference);
    audio = std::make_unique<AudioSystem>(engine.GetWorld(), std::move(clips), std::move(device));
    engine.AddSystem(*audio);
  }
  void DropSystem() {
    // Lets a test drop the system early and the destructor call this again.
    if (!audio) return;
    engine.RemoveSystem(*audio);
    audio.reset();
  }
  void Frames(int count) { test::RunFrames(engine, count); }

  /// A source on a new object, its fields set while the object is inactive, then activated.
  AudioSource& MakeSource(const std::string& clip, const std::function<void(AudioSource&)>& setup = {},
                          GameObject* parent = nullptr) {
    GameObject& object = engine.GetWorld().CreateObject("Speaker", parent);
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(clip);
    if (setup) setup(source);
    // Enables the source with its fields complete. Since playOnAwake is on unless setup turns it
    // off, a source with a known clip comes back already playing if there is a system.
    object.SetActive(true);
    return source;
  }

  // Declared first, so it is built before the engine and outlives it, and catches lines logged
  // while the system is made.
  log::Capture logLines;
  Engine engine;
  std::unique_ptr<AudioSystem> audio;
};

/// The component's states are the same on the silent and the recording device.
class AudioSourceStates : public AudioSourceFixture,
                          public ::testing::WithParamInterface<AudioDevicePreference> {
 protected:
  AudioSourceStates() { MakeSystem(GetParam()); }
};

TEST_P(AudioSourceStates, PlaysForTheClipsLengthOverPitchOrUntilStoppedWhenLooping) {
  struct Case {
    const char* clip;
    float pitch;
    bool loop;
    int framesStillPlaying;  // at 60 frames per second
    // Counted from the start, like framesStillPlaying; a negative number means the source is not
    // expected to stop.
    int framesStopped;
  };
  // The two counts bracket the computed end. Short lasts 0.2 s, or 12 frames, between 10 and 15;
  // Tone at pitch 2 lasts 30 frames and at 0.5 lasts 120. The looping case runs 120 frames, ten
  // times the clip's length.
  const Case cases[] = {
      {"Short", 1, false, 10, 15},  // 0.2 s
      {"Tone", 2, false, 25, 36},   // 1 s at double speed lasts 0.5 s
      {"Tone", 0.5f, false, 110, 125},
      {"Short", 1, true, 120, -1},  // a looping clip never ends by itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + " pitch " + std::to_string(c.pitch) + (c.loop ? " looping" : ""));
    AudioSource& source = MakeSource(c.clip, [&](AudioSource& s) {
      s.SetPitch(c.pitch);
      s.SetLoop(c.loop);
    });
    EXPECT_TRUE(source.IsPlaying()) << "playOnAwake starts it when it is enabled";
    Frames(c.framesStillPlaying);
    EXPECT_TRUE(source.IsPlaying());
    if (c.framesStopped > 0) {
      // Runs only the rest, for example 15 - 10 = 5 frames for the first case.
      Frames(c.framesStopped - c.framesStillPlaying);
      EXPECT_FALSE(source.IsPlaying());
    }
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
  }
}

TEST_P(AudioSourceStates, EveryWayOfDisablingStopsIt) {
  // One way to disable a source and the call that undoes it.
  struct Case {
    const char* how;
    std::function<void(AudioSource&)> silence;
    std::function<void(AudioSource&)> restore;
  };
  const Case cases[] = {
      {"disabling the component", [](AudioSource& s) { s.SetEnabled(false); },
       [](AudioSource& s) { s.SetEnabled(true); }},
      {"deactivating its object", [](AudioSource& s) { s.GetGameObject().SetActive(false); },
       [](AudioSource& s) { s.GetGameObject().SetActive(true); }},
      {"deactivating an ancestor", [](AudioSource& s) { s.GetGameObject().Parent()->SetActive(false); },
       [](AudioSource& s) { s.GetGameObject().Parent()->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameObject& parent = engine.GetWorld().CreateObject("Rig");
    // The parent gives the ancestor case something to deactivate.
    AudioSource& source = MakeSource("Loop", {}, &parent);
    Frames(3);
    ASSERT_TRUE(source.IsPlaying());
    c.silence(source);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    // A frame passes before the check, so a start put off to the next update would be noticed too.
    Frames(1);
    EXPECT_FALSE(source.IsPlaying()) << "a disabled source does not play";
    c.restore(source);
    // No frame runs in between: enabling starts the sound at once.
    EXPECT_TRUE(source.IsPlaying()) << "playOnAwake plays it again on enable";
    source.SetPlayOnAwake(false);
    c.silence(source);
    c.restore(source);
    Frames(2);
    EXPECT_FALSE(source.IsPlaying()) << "without playOnAwake enabling leaves it stopped";
  }
}

TEST_P(AudioSourceStates, DelayedPlayStartsInTheFrameTheDelayRunsOut) {
  AudioSource& source = MakeSource("Tone", [](AudioSource& s) { s.SetPlayOnAwake(false); });
  source.PlayDelayed(0.11f);  // runs out during the 7th frame of 1/60 s
  EXPECT_TRUE(source.IsDelayed());
  // Six frames are 0.1 s, just short of the 0.11 s delay; the seventh brings it to about 0.117 s.
  Frames(6);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsDelayed());
  Frames(1);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FALSE(source.IsDelayed());
}

TEST_P(AudioSourceStates, DisablingCancelsAPendingDelayedStart) {
  AudioSource& source = MakeSource("Tone", [](AudioSource& s) { s.SetPlayOnAwake(false); });
  source.PlayDelayed(0.05f);
  // One frame of the three that 0.05 s needs, so the start is still pending when the source is
  // disabled. The ten frames afterwards would be enough for it to show up.
  Frames(1);
  source.SetEnabled(false);
  source.SetEnabled(true);
  Frames(10);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(source.IsDelayed());
}

TEST_P(AudioSourceStates, RunsOnRealTimeSoAPausedGameDoesNotHoldSounds) {
  // Stops game time altogether, so whatever still advances below runs on real time.
  engine.GetTime().SetTimeScale(0);
  AudioSource& source = MakeSource("Short");
  source.PlayDelayed(0.1f);
  Frames(8);
  EXPECT_TRUE(source.IsPlaying()) << "the delay ran out in real time";
  // The delay takes 6 frames and the clip 12, so it ends near frame 18; 8 + 15 = 23 frames are
  // past that.
  Frames(15);
  EXPECT_FALSE(source.IsPlaying()) << "the clip ended in real time";
}

TEST_P(AudioSourceStates, TogglingAnObjectReusesItsVoice) {
  AudioSource& source = MakeSource("Short");
  // Read once the source has its voice, so the baseline includes it. If each enable took a new
  // voice, the count would grow by 50.
  const std::size_t sources = audio->Device().SourceCount();
  for (int i = 0; i < 50; ++i) {
    source.GetGameObject().SetActive(false);
    source.GetGameObject().SetActive(true);
    Frames(1);
  }
  EXPECT_EQ(audio->Device().SourceCount(), sources);
  engine.GetWorld().Destroy(source.GetGameObject());
  // Destroyed objects are removed when the world flushes them, so a frame has to run before the
  // count is read.
  Frames(1);
  EXPECT_EQ(audio->Device().SourceCount(), sources - 1) << "destroying the component frees its source";
}

TEST_P(AudioSourceStates, AnUnknownClipIsSilentAndNamedInOneWarning) {
  AudioSource& source = MakeSource("Tuba");
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(source.ClipIdentity().IsValid());
  EXPECT_TRUE(logLines.Contains(
      "audio: /Speaker: AudioSource.clip: no clip named \"Tuba\"; the source stays silent"));
  // The source recovers from a bad name: a known clip and a new Play are enough, without enabling
  // it again.
  source.SetClip("Short");
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
}

TEST_P(AudioSourceStates, SettingAClipByIdNamesIt) {
  AudioSource& source = MakeSource("", [](AudioSource& s) { s.SetPlayOnAwake(false); });
  // Sets the clip by its id; the component finds the name for it, so both ways of setting a clip
  // read back alike.
  source.SetClip(audio->Clips().Find("Loop"));
  EXPECT_EQ(source.Clip(), "Loop");
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  source.SetClip("Short");
  EXPECT_FALSE(source.IsPlaying()) << "a new clip stops the source";
}

// The suffix shows in the test's name which device a failure belongs to.
INSTANTIATE_TEST_SUITE_P(Devices, AudioSourceStates,
                         ::testing::Values(AudioDevicePreference::Headless, AudioDevicePreference::Recording),
                         [](const auto& info) {
                           return info.param == AudioDevicePreference::Headless ? "Null" : "Recording";
                         });

using AudioSystemLifetime = AudioSourceFixture;

// The reverse of the usual order: the source is enabled first and the system made later. The
// system gives it a voice, but playOnAwake does not act on adoption, so the test has to call Play.
TEST_F(AudioSystemLifetime, SourcesEnabledBeforeTheSystemAreAdoptedWithoutStarting) {
  AudioSource& source = MakeSource("Loop");
  EXPECT_FALSE(source.HasVoice());
  source.Play();
  EXPECT_FALSE(source.IsPlaying()) << "no system, no sound";
  MakeSystem(AudioDevicePreference::Headless);
  EXPECT_TRUE(source.HasVoice());
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(audio->EnabledSourceCount(), 1u);
  source.Play();
  Frames(2);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSystemLifetime, SourcesOutlivingTheSystemGoSilentAndStaySafe) {
  MakeSystem(AudioDevicePreference::Recording);
  AudioSource& source = MakeSource("Loop");
  ASSERT_TRUE(source.IsPlaying());
  DropSystem();
  EXPECT_FALSE(source.HasVoice());
  EXPECT_FALSE(source.IsPlaying());
  // These calls reach a source without a voice. They must do no harm, and the volume is kept in
  // the component.
  source.SetVolume(0.5f);
  source.Play();
  Frames(2);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Volume(), 0.5f) << "fields are kept for the next system";
  MakeSystem(AudioDevicePreference::Headless);
  source.Play();
  EXPECT_TRUE(source.IsPlaying()) << "a new system gives the source a new voice";
}

TEST_F(AudioSystemLifetime, OneSystemPerWorld) {
  EXPECT_EQ(AudioSystem::Of(engine.GetWorld()), nullptr);
  MakeSystem(AudioDevicePreference::Headless);
  EXPECT_EQ(AudioSystem::Of(engine.GetWorld()), audio.get());
  // A second world without a system shows that the lookup goes by world and is not global.
  World other;
  EXPECT_EQ(AudioSystem::Of(other), nullptr);
  DropSystem();
  EXPECT_EQ(AudioSystem::Of(engine.GetWorld()), nullptr);
}

/// Writes designer fields the way the content loader does: through the declared field list.
class AudioSourceFields : public AudioSourceFixture {
 protected:
  AudioSourceFields() {
    MakeSystem(AudioDevicePreference::Headless);
    AudioSource::DescribeFields(fields);
    // The object stays inactive until the test has written its fields, as activation is when they
    // take effect.
    object = &engine.GetWorld().CreateObject("Speaker");
    object->SetActive(false);
    source = &object->AddComponent<AudioSource>();
  }
  template <typename V>
  void Write(const std::string& name, V value) {
    // Finds the field by name and writes straight to its address, past the setters and their
    // checks. V must be exactly the field's type, because the cast from void* cannot verify it;
    // that is why clip is written as std::string and the numbers as float.
    for (FieldInfo& info : fields.Fields()) {
      if (info.name == name) {
        *static_cast<V*>(info.address(*source)) = value;
        return;
      }
    }
    // Makes a misspelt field name fail the test. FAIL returns from Write only, so the test itself
    // goes on.
    FAIL() << "no field " << name;
  }

  FieldList<AudioSource> fields;
  GameObject* object = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceFields, TheDesignerFieldsReachTheVoiceWhenTheObjectActivates) {
  Write<std::string>("clip", "Tone");
  Write("volume", 0.25f);
  Write("pitch", 2.0f);
  Write("loop", true);
  Write("spatialBlend", 0.5f);
  Write("playOnAwake", false);
  Write("minDistance", 2.0f);
  Write("maxDistance", 20.0f);
  object->SetActive(true);
  EXPECT_FALSE(source->IsPlaying()) << "playOnAwake off";
  // Reads the device's own state without running a frame, so activation alone must have passed the
  // values on.
  const AudioSourceState& state = audio->Device().GetState(source->VoiceId());
  EXPECT_EQ(state.clip, audio->Clips().Find("Tone"));
  EXPECT_EQ(state.volume, 0.25f);
  EXPECT_EQ(state.pitch, 2.0f);
  EXPECT_TRUE(state.loop);
  EXPECT_EQ(state.spatialBlend, 0.5f);
  EXPECT_EQ(state.minDistance, 2.0f);
  EXPECT_EQ(state.maxDistance, 20.0f);
}

TEST_F(AudioSourceFields, BadValuesFromContentAreNamedAndReplaced) {
  Write<std::string>("clip", "Tone");
  // Zero is no usable pitch, and the distances below are each positive but in the wrong order.
  // Both distances are then replaced, not only the one named in the warning.
  Write("pitch", 0.0f);
  Write("minDistance", 5.0f);
  Write("maxDistance", 1.0f);
  object->SetActive(true);
  EXPECT_EQ(source->Pitch(), 1.0f);
  EXPECT_EQ(source->MinDistance(), 1.0f);
  EXPECT_TRUE(logLines.Contains("audio: /Speaker: AudioSource.pitch: expected a positive number; using 1"));
  EXPECT_TRUE(logLines.Contains(
      "audio: /Speaker: AudioSource.maxDistance: expected 0 < minDistance <= maxDistance; using 1 and 500"));
  EXPECT_TRUE(source->IsPlaying());
}

/// What the recording device hears from a 3D source as objects move.
class AudioSourceFollowing : public AudioSourceFixture {
 protected:
  AudioSourceFollowing() {
    MakeSystem(AudioDevicePreference::Recording);
    // Holds only because the system was just made with the recording preference.
    recording = static_cast<RecordingAudioDevice*>(&audio->Device());
    listener = &engine.GetWorld().CreateObject("Camera");
    listener->AddComponent<AudioListenerComponent>();
  }
  /// RMS over the next half second, after one frame to settle.
  double Listen() {
    Frames(1);
    // Drops the settling frame. The 30 frames that follow hold 0.5 s, or 220 whole cycles of the
    // 440 Hz tone, so no part cycle skews the RMS.
    recording->ClearRecording();
    Frames(30);
    return test::Rms(recording->Recording());
  }

  // Passed to MakeSource as its setup: blend 1 makes the source fully 3D, so its distance decides
  // how loud it is.
  static void Looping3D(AudioSource& source) {
    source.SetLoop(true);
    source.SetSpatialBlend(1);
  }

  RecordingAudioDevice* recording = nullptr;
  GameObject* listener = nullptr;
};

TEST_F(AudioSourceFollowing, AttenuationFollowsTheSourceAndTheListenerEveryFrame) {
  GameObject& rig = engine.GetWorld().CreateObject("Rig");
  AudioSource& source = MakeSource("Loop", Looping3D, &rig);
  struct Step {
    const char* what;
    Vec3 sourceLocal, rigPosition, listenerPosition;
    double gain;  // minDistance 1 over the distance
  };
  // The source's world position is the rig's plus its local one: 6 + 2 = 8 units gives 1/8. With
  // the listener at 7 the distance is 1. At 7.5 it is 0.5, below minDistance, and the gain stays
  // at 1 instead of rising to 2.
  const Step steps[] = {
      {"source 4 units away", {0, 0, 4}, {0, 0, 0}, {0, 0, 0}, 0.25},
      {"source moved to 2 units", {0, 0, 2}, {0, 0, 0}, {0, 0, 0}, 0.5},
      {"its parent carries it to 8 units", {0, 0, 2}, {0, 0, 6}, {0, 0, 0}, 0.125},
      {"the listener walks up to 1 unit", {0, 0, 2}, {0, 0, 6}, {0, 0, 7}, 1.0},
      {"the listener closer than minDistance", {0, 0, 2}, {0, 0, 6}, {0, 0, 7.5f}, 1.0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Each step sets all three positions, so none depends on where the step before left things.
    source.GetTransform().SetLocalPosition(step.sourceLocal);
    rig.GetTransform().SetPosition(step.rigPosition);
    listener->GetTransform().SetPosition(step.listenerPosition);
    EXPECT_NEAR(Listen(), ToneRms * step.gain, 0.01);
  }
}

TEST_F(AudioSourceFollowing, A2DSourceIsHeardTheSameAnywhere) {
  AudioSource& source = MakeSource("Loop", [](AudioSource& s) { s.SetLoop(true); });
  source.GetTransform().SetPosition({0, 0, 50});
  EXPECT_NEAR(Listen(), ToneRms, 0.01);
  source.SetSpatialBlend(1);
  // The expected value is about 0.007, more than the tolerance of 0.005, so a silent source would
  // fail here.
  EXPECT_NEAR(Listen(), ToneRms / 50, 0.005);
}

TEST_F(AudioSourceFollowing, TheListenerEnabledLastIsUsed) {
  AudioSource& source = MakeSource("Loop", Looping3D);
  source.GetTransform().SetPosition({0, 0, 4});
  // Enabled after the fixture's Camera, so it takes over. It is 1 unit from the source, which
  // gives full gain; from the camera the distance is 4 and the gain 0.25.
  GameObject& near = engine.GetWorld().CreateObject("Near");
  near.GetTransform().SetPosition({0, 0, 3});
  near.AddComponent<AudioListenerComponent>();
  EXPECT_NEAR(Listen(), ToneRms, 0.01);
  near.SetActive(false);
  EXPECT_NEAR(Listen(), ToneRms * 0.25, 0.01) << "back to the camera at the origin";
}

}  // namespace
}  // namespace sa
