/*
 * Checks the samples that RecordingAudioDevice produces, one per frame at 44100 a second. Update
 * appends the mix of the playing sources to a recording, which the tests read back and
 * ClearRecording empties. Some tests compare the recording with the clip sample by sample, and the
 * others compare its RMS with ToneRms, the level of a test tone at full gain.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/TestClips.h"

namespace sa {
namespace {

// The RMS of a sine wave is its amplitude divided by the square root of 2.
const double ToneRms = test::ToneAmplitude / std::sqrt(2.0);

class RecordingAudioDeviceTest : public ::testing::Test {
 protected:
  AudioSourceId Create(const AudioSourceState& state) { return device.CreateSource(state).Value(); }

  // Runs `seconds` in frames of 0.05 s and returns the RMS of what they recorded.
  double Listen(float seconds) {
    device.ClearRecording();
    // The division is done in floats and may land just below a whole number, where a plain cast
    // would lose a step; 0.3 s has to give 6.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.05f)); ++i) device.Update(0.05f);
    return test::Rms(device.Recording());
  }

  ClipLibrary clips = test::MakeTestLibrary();
  RecordingAudioDevice device{clips};
};

TEST_F(RecordingAudioDeviceTest, RecordsRealTimeAtItsSampleRate) {
  // A step of 1/60 s is 735 frames, and 60 of them make 44100. As 1/60 has no exact float value, a
  // step is not quite 735 frames, and the remainder must not be lost.
  for (int i = 0; i < 60; ++i) device.Update(1.0f / 60);
  EXPECT_EQ(device.Recording().size(), 44100u) << "fractions of a frame carry over";
}

TEST_F(RecordingAudioDeviceTest, PlayingAClipIsAudibleAndStopIsSilence) {
  const AudioSourceId id = Create({.clip = clips.Find("Tone"), .loop = true});
  EXPECT_EQ(Listen(0.2f), 0.0) << "nothing plays yet";
  device.Play(id);
  EXPECT_NEAR(Listen(0.3f), ToneRms, 0.01);
  device.Stop(id);
  EXPECT_EQ(Listen(0.3f), 0.0);
}

TEST_F(RecordingAudioDeviceTest, UnityGainAtPitchOneReproducesTheClipExactly) {
  device.Play(Create({.clip = clips.Find("Short")}));
  // Outlasts the 0.2 s clip, so the recording holds all of it and then a tail that must be exactly
  // zero.
  Listen(0.3f);
  const std::vector<float>& clip = clips.Get(clips.Find("Short")).samples;
  ASSERT_GE(device.Recording().size(), clip.size());
  for (std::size_t i = 0; i < clip.size(); ++i) ASSERT_EQ(device.Recording()[i], clip[i]) << "frame " << i;
  for (std::size_t i = clip.size(); i < device.Recording().size(); ++i)
    ASSERT_EQ(device.Recording()[i], 0.0f);
}

TEST_F(RecordingAudioDeviceTest, LevelFollowsVolumesAndDistance) {
  struct Case {
    const char* rule;
    float volume, master;
    bool muted;
    float blend, distance;
    double gain;
  };
  // The gain is volume times master times a blend of 1 and 1/distance, with the distance held
  // between 1 and 500. Half 3D at distance 4 gives 0.5 * 1 + 0.5 * 0.25 = 0.625, and the last row
  // gives 0.5 * 0.5 * 1/2 = 0.125.
  const Case cases[] = {
      {"full volume", 1, 1, false, 0, 0, 1},
      {"volume 0 is silent", 0, 1, false, 0, 0, 0},
      {"half volume", 0.5f, 1, false, 0, 0, 0.5},
      {"half master volume", 1, 0.5f, false, 0, 0, 0.5},
      {"mute is silent", 1, 1, true, 0, 0, 0},
      {"2D ignores distance", 1, 1, false, 0, 4, 1},
      {"3D falls off with inverse distance", 1, 1, false, 1, 4, 0.25},
      {"half 3D blends the two", 1, 1, false, 0.5f, 4, 0.625},
      {"3D within the minimum distance is full", 1, 1, false, 1, 0.5f, 1},
      {"3D stops falling at the maximum distance", 1, 1, false, 1, 1000, 1.0 / 500},
      {"volumes multiply", 0.5f, 0.5f, false, 1, 2, 0.125},
  };
  // Off the origin, so a distance wrongly measured from the origin would show. Sources share its x
  // and differ in z by c.distance.
  device.SetListener({.position = {10, 0, 0}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const AudioSourceId id = Create({.clip = clips.Find("Loop"),
                                     .volume = c.volume,
                                     .loop = true,
                                     .spatialBlend = c.blend,
                                     .position = {10, 0, c.distance}});
    // Master volume and mute belong to the device, which the rows share, so each row sets both.
    device.SetMasterVolume(c.master);
    device.SetMuted(c.muted);
    device.Play(id);
    EXPECT_NEAR(Listen(0.5f), ToneRms * c.gain, ToneRms * 0.01);
    // A looping source left alive would add to the level of the next row.
    device.DestroySource(id);
  }
}

TEST_F(RecordingAudioDeviceTest, FinishedClipFallsSilentAfterItsLengthOverPitch) {
  device.Play(Create({.clip = clips.Find("Tone"), .pitch = 2}));
  Listen(1.0f);
  const std::span<const float> recorded = device.Recording();
  // Stops 50 frames short of the end at 22050, and the silent part starts just after it, so the
  // exact last frame does not matter.
  EXPECT_GT(test::Rms(recorded.subspan(0, 22000)), ToneRms * 0.9);
  EXPECT_EQ(test::Rms(recorded.subspan(22051)), 0.0) << "one second at pitch 2 ends after 22050 frames";
}

TEST_F(RecordingAudioDeviceTest, LoopPlaysAcrossItsEndWithoutAGap) {
  device.Play(Create({.clip = clips.Find("Loop"), .loop = true}));
  Listen(2.5f);
  const std::span<const float> recorded = device.Recording();
  // Windows of 441 frames do not overlap. Silence over about a fifth of one, some 2 ms, would
  // bring its RMS below 0.9 of the tone.
  for (std::size_t start = 0; start + 441 <= recorded.size(); start += 441) {
    ASSERT_GT(test::Rms(recorded.subspan(start, 441)), ToneRms * 0.9) << "10 ms window at frame " << start;
  }
}

TEST_F(RecordingAudioDeviceTest, PauseRecordsSilenceAndResumesWhereItWas) {
  device.Play(Create({.clip = clips.Find("Short")}));
  device.Update(0.1f);
  EXPECT_GT(test::Rms(device.Recording()), ToneRms * 0.9);
  device.Pause();
  EXPECT_EQ(Listen(0.5f), 0.0);
  device.Resume();
  // Drops the silence recorded during the pause, so that recorded frame 0 lines up with clip frame
  // 4410.
  device.ClearRecording();
  device.Update(0.1f);
  const std::vector<float>& clip = clips.Get(clips.Find("Short")).samples;
  // The second half of the clip follows on from where the pause caught it.
  ASSERT_EQ(device.Recording().size(), 4410u);
  for (std::size_t i = 0; i < 4410; ++i) ASSERT_EQ(device.Recording()[i], clip[4410 + i]) << "frame " << i;
}

TEST_F(RecordingAudioDeviceTest, SourcesMixBySumming) {
  device.Play(Create({.clip = clips.Find("Loop"), .loop = true}));
  device.Play(Create({.clip = clips.Find("Loop"), .loop = true}));
  // Both start before the same Update and so stay in phase, which makes their samples equal and
  // the sum exactly double.
  EXPECT_NEAR(Listen(0.2f), 2 * ToneRms, 0.01) << "two sources in phase double the level, unclipped";
}

}  // namespace
}  // namespace sa
