/*
 * Exercises audio devices directly, without engine or components, by stepping them with Update and
 * asking which sources are playing. The parameterized suite runs the playback rules on both the
 * null and the recording device, so a rule that one of them breaks fails under that device's name.
 * The remaining tests use the null device to check source ids, property ranges and clip lookup by
 * name, and the factory that picks a device from a preference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/CreateAudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/TestClips.h"
#include "platform/log/Log.h"

namespace sa {
namespace {

// At this step the one-second clip "Tone" lasts ten updates and the 0.2 s clip "Short" two.
constexpr float Frame = 0.1f;  // seconds per Update in these tests

// Both software back ends must agree on every state rule: the null device keeps the rules with
// a clock, the recording device with its mix.
class SoftwareDeviceTest : public ::testing::TestWithParam<AudioBackend> {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    device = CreateAudioDevice(clips, GetParam() == AudioBackend::Null ? AudioDevicePreference::Headless
                                                                       : AudioDevicePreference::Recording);
    // Confirms that the factory returned the requested back end; otherwise the suite could run the
    // same device twice under two names.
    ASSERT_EQ(device->Backend(), GetParam());
  }

  // A failed creation is reported here and gives an unset id, so Value is not called on an error
  // result.
  AudioSourceId Source(const AudioSourceState& state) {
    Result<AudioSourceId> id = device->CreateSource(state);
    EXPECT_TRUE(id.IsOk());
    return id.IsOk() ? id.Value() : AudioSourceId{};
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) device->Update(Frame);
  }

  // Declared before the device, so that the device, which was created from this library, is
  // destroyed first.
  ClipLibrary clips = test::MakeTestLibrary();
  std::unique_ptr<AudioDevice> device;
};

struct StateCase {
  const char* rule;
  float pitch;
  bool loop;
  float delay;                                 // < 0: Play at once; otherwise PlayDelayed(delay)
  int stopAfter;                               // frames after which Stop is called; < 0: never
  std::vector<std::pair<int, bool>> expected;  // (frames elapsed, is playing)
};

TEST_P(SoftwareDeviceTest, SourceStatesFollowTheClock) {
  // The clip "Tone" lasts one second; each frame is 0.1 s.
  const StateCase cases[] = {
      {"play starts playing", 1, false, -1, -1, {{0, true}, {1, true}}},
      {"a one-shot ends after its length", 1, false, -1, -1, {{9, true}, {10, false}, {14, false}}},
      {"a loop keeps playing", 1, true, -1, -1, {{10, true}, {35, true}}},
      {"pitch 2 halves the time to finish", 2, false, -1, -1, {{4, true}, {5, false}}},
      {"pitch 0.5 doubles it", 0.5f, false, -1, -1, {{19, true}, {20, false}}},
      {"a delayed play waits for its delay", 1, false, 0.5f, -1, {{0, false}, {4, false}, {5, true}}},
      {"a delayed one-shot then plays its full length", 1, false, 0.5f, -1, {{14, true}, {15, false}}},
      {"stop ends playback", 1, true, -1, 3, {{2, true}, {3, false}, {10, false}}},
      {"stop cancels a pending delay", 1, false, 0.5f, 2, {{5, false}, {10, false}}},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const AudioSourceId id = Source({.clip = clips.Find("Tone"), .pitch = c.pitch, .loop = c.loop});
    if (c.delay < 0) {
      device->Play(id);
    } else {
      device->PlayDelayed(id, c.delay);
    }
    int elapsed = 0;
    // The elapsed count carries over from one checkpoint to the next, so each row must list its
    // frames in ascending order.
    for (const auto& [frames, playing] : c.expected) {
      while (elapsed < frames) {
        device->Update(Frame);
        // Stop comes right after the update with that number, so a checkpoint at the same frame
        // already sees the source stopped.
        if (++elapsed == c.stopAfter) device->Stop(id);
      }
      EXPECT_EQ(device->IsPlaying(id), playing) << "after " << frames << " frames";
    }
    device->DestroySource(id);
  }
}

TEST_P(SoftwareDeviceTest, PlayRestartsAPlayingClip) {
  const AudioSourceId id = Source({.clip = clips.Find("Tone")});
  device->Play(id);
  Frames(6);
  device->Play(id);
  // Fifteen frames have passed since the first Play, more than the ten the clip lasts, so still
  // playing proves that the second Play began again from the start.
  Frames(9);
  EXPECT_TRUE(device->IsPlaying(id));
  Frames(1);
  EXPECT_FALSE(device->IsPlaying(id));
}

TEST_P(SoftwareDeviceTest, PauseFreezesPlaybackAndDelays) {
  const AudioSourceId playing = Source({.clip = clips.Find("Tone")});
  const AudioSourceId delayed = Source({.clip = clips.Find("Tone")});
  device->Play(playing);
  device->PlayDelayed(delayed, 0.3f);
  Frames(2);
  device->Pause();
  // Five seconds of paused updates would finish both the clip and the 0.3 s delay if either still
  // ran. The delay has used 0.2 s, so one frame after Resume completes it.
  Frames(50);
  EXPECT_TRUE(device->IsPlaying(playing)) << "a paused source still counts as playing";
  EXPECT_FALSE(device->IsPlaying(delayed));
  device->Resume();
  Frames(1);
  EXPECT_TRUE(device->IsPlaying(delayed));
  Frames(7);
  EXPECT_FALSE(device->IsPlaying(playing)) << "0.2 s before the pause and 0.8 s after make its second";
  EXPECT_TRUE(device->IsPlaying(delayed));
}

TEST_P(SoftwareDeviceTest, PlayDuringPauseStartsOnResume) {
  const AudioSourceId id = Source({.clip = clips.Find("Short")});
  device->Pause();
  device->Play(id);
  Frames(20);
  // Play while paused counts as playing at once, but no time is used up: after Resume the 0.2 s
  // clip still lasts its full two frames.
  EXPECT_TRUE(device->IsPlaying(id));
  device->Resume();
  Frames(1);
  EXPECT_TRUE(device->IsPlaying(id));
  Frames(1);
  EXPECT_FALSE(device->IsPlaying(id));
}

TEST_P(SoftwareDeviceTest, ChangingTheClipStopsTheSource) {
  const AudioSourceId id = Source({.clip = clips.Find("Tone")});
  device->Play(id);
  device->SetClip(id, clips.Find("Short"));
  // The new clip does not start by itself; it needs another Play.
  EXPECT_FALSE(device->IsPlaying(id));
  device->Play(id);
  device->SetVolume(id, 0.5f);
  EXPECT_TRUE(device->IsPlaying(id)) << "other properties apply without stopping";
}

TEST_P(SoftwareDeviceTest, SourceWithoutClipStaysStopped) {
  const AudioSourceId id = Source({});
  device->Play(id);
  EXPECT_FALSE(device->IsPlaying(id));
  device->PlayDelayed(id, 0.1f);
  // The delay of 0.1 s has run out by now, so a late start without a clip would show up here.
  Frames(2);
  EXPECT_FALSE(device->IsPlaying(id));
}

INSTANTIATE_TEST_SUITE_P(Backends, SoftwareDeviceTest,
                         ::testing::Values(AudioBackend::Null, AudioBackend::Recording),
                         [](const auto& info) {
                           // The returned name becomes the suffix of each test's name, which makes
                           // the failing back end visible in the results.
                           return info.param == AudioBackend::Null ? "Null" : "Recording";
                         });

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { log::SetEcho(false); }
  AudioSourceId Create(const AudioSourceState& state = {}) { return device.CreateSource(state).Value(); }

  ClipLibrary clips = test::MakeTestLibrary();
  NullAudioDevice device{clips};
};

TEST_F(AudioSourceTest, DestroyedIdIsInvalidEvenWhenItsSlotIsReused) {
  const AudioSourceId old = Create({.clip = clips.Find("Tone")});
  EXPECT_TRUE(device.IsValid(old));
  device.DestroySource(old);
  EXPECT_FALSE(device.IsValid(old));
  const AudioSourceId reused = Create({.clip = clips.Find("Tone")});
  // The slot number is the same, so the index alone cannot tell the two sources apart; the old id
  // must stay invalid although its slot is occupied again.
  EXPECT_EQ(reused.index, old.index);
  EXPECT_FALSE(device.IsValid(old));
  EXPECT_TRUE(device.IsValid(reused));
  EXPECT_EQ(device.SourceCount(), 1u);
}

TEST_F(AudioSourceTest, CallsOnADestroyedIdDoNotReachTheSlotsNewSource) {
  const AudioSourceId old = Create({.clip = clips.Find("Tone")});
  device.DestroySource(old);
  const AudioSourceId reused = Create({.clip = clips.Find("Tone")});
  device.Play(reused);
  // Debug builds stop at the assert; release builds ignore the call.
  EXPECT_DEBUG_DEATH(device.Stop(old), "destroyed");
  EXPECT_TRUE(device.IsPlaying(reused));
}

TEST_F(AudioSourceTest, UnsetIdDestroysNothing) {
  Create();
  // A default id counts as "no source", so destroying it is permitted and leaves the existing
  // source alone.
  device.DestroySource(AudioSourceId{});
  EXPECT_EQ(device.SourceCount(), 1u);
}

TEST_F(AudioSourceTest, PropertiesAreClampedToTheirRanges) {
  const AudioSourceId id = Create();
  device.SetVolume(id, 1.3f);  // the game asks for more than full volume for some shots
  device.SetSpatialBlend(id, -2);
  EXPECT_EQ(device.GetState(id).volume, 1.0f);
  EXPECT_EQ(device.GetState(id).spatialBlend, 0.0f);
  device.SetVolume(id, -1);
  device.SetSpatialBlend(id, 7);
  EXPECT_EQ(device.GetState(id).volume, 0.0f);
  EXPECT_EQ(device.GetState(id).spatialBlend, 1.0f);
}

TEST_F(AudioSourceTest, NonPositivePitchIsAProgrammerError) {
  const AudioSourceId id = Create();
  EXPECT_DEBUG_DEATH(device.SetPitch(id, 0), "pitch");
}

TEST_F(AudioSourceTest, UnknownClipNameLogsOnceAndLeavesNoClip) {
  const AudioSourceId id = Create({.clip = clips.Find("Tone")});
  log::Capture capture;
  // The failed lookup also removes the clip the source had, so it does not go on with "Tone" under
  // a wrong name.
  EXPECT_FALSE(device.SetClip(id, "tone")) << "names match case-sensitively";
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_FALSE(device.GetState(id).clip.IsValid());
  EXPECT_TRUE(device.SetClip(id, "Short"));
  EXPECT_EQ(device.GetState(id).clip, clips.Find("Short"));
}

TEST(CreateAudioDevice, SoftwarePreferencesNeedNoSoundCardAndLogNothing) {
  const ClipLibrary clips = test::MakeTestLibrary();
  // Starts after the library is built, so the lines counted come from creating the devices.
  log::Capture capture;
  EXPECT_EQ(CreateAudioDevice(clips, AudioDevicePreference::Headless)->Backend(), AudioBackend::Null);
  EXPECT_EQ(CreateAudioDevice(clips, AudioDevicePreference::Recording)->Backend(), AudioBackend::Recording);
  EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
}  // namespace sa
