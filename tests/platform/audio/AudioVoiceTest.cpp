/*
 * Checks that an AudioVoice owns one source on its device: leaving scope or assigning over the
 * voice destroys that source, and a move passes it on. The tests use a NullAudioDevice and move
 * time on by calling Update, so the moment playback starts or ends can be checked without a clock.
 * The last two tests remove the device or the source first, after which calls on the voice must do
 * nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "platform/audio/AudioVoice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/TestClips.h"

namespace sa {
namespace {

class AudioVoiceTest : public ::testing::Test {
 protected:
  ClipLibrary clips = test::MakeTestLibrary();
  // Built from clips, so it has to be declared after it: members are initialised in order and
  // destroyed in reverse.
  std::unique_ptr<NullAudioDevice> device = std::make_unique<NullAudioDevice>(clips);
};

TEST_F(AudioVoiceTest, DestroysItsSourceWhenItGoes) {
  AudioSourceId id;
  {
    AudioVoice voice = AudioVoice::Create(*device, {.clip = clips.Find("Tone")}).Value();
    id = voice.Id();
    EXPECT_TRUE(device->IsValid(id));
  }
  EXPECT_FALSE(device->IsValid(id));
  EXPECT_EQ(device->SourceCount(), 0u);
}

TEST_F(AudioVoiceTest, MoveHandsOverOwnership) {
  AudioVoice first = AudioVoice::Create(*device, {.clip = clips.Find("Tone")}).Value();
  const AudioSourceId id = first.Id();
  AudioVoice second = std::move(first);
  EXPECT_FALSE(first.IsValid());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
  EXPECT_TRUE(second.IsValid());
  EXPECT_EQ(second.Id(), id);
  AudioVoice third = AudioVoice::Create(*device).Value();
  const AudioSourceId replaced = third.Id();
  third = std::move(second);
  EXPECT_FALSE(device->IsValid(replaced)) << "assigning over a voice destroys the source it owned";
  EXPECT_TRUE(device->IsValid(id));
  // Two sources existed before the assignment; the one left has passed from first to second to
  // third.
  EXPECT_EQ(device->SourceCount(), 1u);
}

TEST_F(AudioVoiceTest, DrivesItsSource) {
  AudioVoice voice = AudioVoice::Create(*device).Value();
  EXPECT_TRUE(voice.SetClip("Short"));
  voice.SetPitch(2);
  voice.SetLoop(false);
  voice.SetVolume(0.25f);
  voice.SetSpatialBlend(1);
  voice.SetPosition({1, 2, 3});
  EXPECT_EQ(voice.State().volume, 0.25f);
  EXPECT_EQ(voice.State().position, Vec3(1, 2, 3));
  voice.PlayDelayed(0.1f);
  EXPECT_FALSE(voice.IsPlaying());
  // This step is used up by the delay, so the clip still needs a further 0.1 s to finish.
  device->Update(0.1f);
  EXPECT_TRUE(voice.IsPlaying());
  device->Update(0.1f);
  EXPECT_FALSE(voice.IsPlaying()) << "0.2 s at pitch 2 lasts 0.1 s";
  voice.Play();
  voice.Stop();
  EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, OutlivingItsDeviceLeavesItInvalidAndHarmless) {
  AudioVoice voice = AudioVoice::Create(*device, {.clip = clips.Find("Tone")}).Value();
  device.reset();
  EXPECT_FALSE(voice.IsValid());
  voice.Play();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_FALSE(voice.SetClip("Tone"));
}  // and its destructor must not touch the freed device (the sanitizers watch)

TEST_F(AudioVoiceTest, SourceDestroyedThroughTheDeviceLeavesTheVoiceInvalid) {
  AudioVoice voice = AudioVoice::Create(*device).Value();
  device->DestroySource(voice.Id());
  EXPECT_FALSE(voice.IsValid());
  // Playing through a stale id must not bring a source back, hence the count of zero.
  voice.Play();
  EXPECT_EQ(device->SourceCount(), 0u);
}

}  // namespace
}  // namespace sa
