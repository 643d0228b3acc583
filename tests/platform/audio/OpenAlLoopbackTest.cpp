/*
 * Renders OpenAL Soft's mix into memory and measures its loudness, to check that clip length,
 * volume, mute, distance, panning and pause take effect in the sound itself. Several tests first
 * measure a source in a plain state and compare later levels with that reading. Playback moves on
 * as frames are rendered, so a Render call is a step in time as well as a measurement, and calls
 * that ignore its result are there to let time pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/TestClips.h"

namespace sa {
namespace {

// The loopback device runs OpenAL Soft's real mixer only when asked, so these tests hear exactly
// what the desktop device would send to the sound card, frame by frame and without a clock.
class OpenAlLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Result<std::unique_ptr<OpenAlAudioDevice>> opened = OpenAlAudioDevice::OpenLoopback(clips);
    if (!opened) GTEST_SKIP() << opened.GetError().message;
    device = std::move(opened).Value();
  }

  AudioSourceId Create(const AudioSourceState& state) { return device->CreateSource(state).Value(); }

  // Renders `seconds` and returns the RMS of the left and right channels.
  std::pair<double, double> Render(double seconds) {
    // Holds two floats per frame, left then right: 0.5 s is 22050 frames and 44100 floats. The
    // cast drops a part frame before the doubling, so the size stays even and the read at i + 1
    // stays in range.
    std::vector<float> stereo(2 * static_cast<std::size_t>(seconds * 44100));
    device->RenderLoopback(stereo);
    std::vector<float> left, right;
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
      left.push_back(stereo[i]);
      right.push_back(stereo[i + 1]);
    }
    return {test::Rms(left), test::Rms(right)};
  }

  // Adds both channels, so sound on either side counts; the panning test needs them apart and
  // calls Render itself.
  double Level(double seconds) {
    const auto [left, right] = Render(seconds);
    return left + right;
  }

  ClipLibrary clips = test::MakeTestLibrary();
  std::unique_ptr<OpenAlAudioDevice> device;
};

TEST_F(OpenAlLoopbackTest, ClipIsAudibleUntilItsLengthOverPitchHasPlayed) {
  struct Case {
    float pitch;
    double playsFor;
  };
  for (const Case c : {Case{1, 0.2}, Case{2, 0.1}, Case{0.5f, 0.4}}) {
    SCOPED_TRACE(c.pitch);
    const AudioSourceId id = Create({.clip = clips.Find("Short"), .pitch = c.pitch});
    device->Play(id);
    // The two renders reach 80% and then 110% of the expected length. At pitch 2 that is 0.08 s,
    // then 0.11 s, either side of the 0.1 s end.
    EXPECT_GT(Level(c.playsFor * 0.8), 0.1);
    EXPECT_TRUE(device->IsPlaying(id));
    Render(c.playsFor * 0.3);
    EXPECT_FALSE(device->IsPlaying(id));
    EXPECT_LT(Level(0.1), 1e-4);
    device->DestroySource(id);
  }
}

TEST_F(OpenAlLoopbackTest, StopVolumeZeroAndMuteAreSilent) {
  const AudioSourceId id = Create({.clip = clips.Find("Loop"), .loop = true});
  device->Play(id);
  const double full = Level(0.2);
  EXPECT_GT(full, 0.1);
  device->SetVolume(id, 0);
  Render(0.05);  // OpenAL ramps gain changes over a few milliseconds
  EXPECT_LT(Level(0.1), 1e-4);
  device->SetVolume(id, 1);
  device->SetMuted(true);
  Render(0.05);
  EXPECT_LT(Level(0.1), 1e-4);
  device->SetMuted(false);
  Render(0.05);
  // Muting must leave the source playing at its volume of 1, so the first level comes back to
  // within 5%.
  EXPECT_NEAR(Level(0.1), full, full * 0.05);
  device->Stop(id);
  EXPECT_LT(Level(0.1), 1e-4);
}

TEST_F(OpenAlLoopbackTest, DistanceAttenuatesByTheSharedRule) {
  const AudioSourceId id = Create({.clip = clips.Find("Loop"), .loop = true, .position = {0, 0, 4}});
  device->Play(id);
  Render(0.05);
  // The blend is still at its default here, so the source sounds 2D despite being 4 away; this is
  // the reference for the 3D level.
  const double flat = Level(0.2);
  device->SetSpatialBlend(id, 1);
  Render(0.05);
  EXPECT_NEAR(Level(0.2), flat * 0.25, flat * 0.03) << "3D at four times the minimum distance";
}

TEST_F(OpenAlLoopbackTest, ThreeDSourcesPanTowardTheirSide) {
  // The listener faces +z, so +x is on its right.
  const AudioSourceId id = Create({.clip = clips.Find("Loop"), .loop = true, .position = {1, 0, 0}});
  device->Play(id);
  Render(0.05);
  const auto [flatLeft, flatRight] = Render(0.2);
  EXPECT_NEAR(flatLeft, flatRight, flatLeft * 0.02) << "a 2D source is centred";
  device->SetSpatialBlend(id, 1);
  Render(0.05);
  const auto [left, right] = Render(0.2);
  EXPECT_GT(right, 2 * left);
  device->SetListener({.forward = {0, 0, -1}});
  Render(0.05);
  const auto [turnedLeft, turnedRight] = Render(0.2);
  EXPECT_GT(turnedLeft, 2 * turnedRight) << "turning round puts it on the left";
}

TEST_F(OpenAlLoopbackTest, PauseHoldsPlaybackWhereItIs) {
  const AudioSourceId id = Create({.clip = clips.Find("Short")});
  device->Play(id);
  Render(0.1);
  device->Pause();
  // Far longer than the 0.1 s of clip left, so a pause that failed to hold would let the clip end.
  EXPECT_LT(Level(0.5), 1e-4);
  EXPECT_TRUE(device->IsPlaying(id));
  device->Resume();
  // Brings playback to 0.18 s of the 0.2 s clip; the 0.05 s rendered next takes it past the end.
  EXPECT_GT(Level(0.08), 0.1) << "the second half of the clip is still to come";
  Render(0.05);
  EXPECT_FALSE(device->IsPlaying(id));
}

}  // namespace
}  // namespace sa
