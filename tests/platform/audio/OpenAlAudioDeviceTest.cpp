/*
 * Runs the OpenAL device on OpenAL Soft's null driver and checks play state, delays, pausing and
 * the return of sources to OpenAL. The fixture tests open the device directly, while the last two
 * go through CreateAudioDevice and check which backend it picks and the single line it logs. The
 * driver is forced during static initialisation, ahead of the first open; where it still cannot be
 * opened, the tests that need it are skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/CreateAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/TestClips.h"
#include "platform/log/Log.h"

namespace sa {
namespace {

// OpenAL reads its driver list when it first opens a device; forcing its null driver before any
// test runs makes the desktop path testable on machines without a sound card.
const bool nullDriverForced = [] { return setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

class OpenAlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed setenv could let the tests open real hardware, so it counts as a failure and not as
    // a skip.
    ASSERT_TRUE(nullDriverForced);
    log::SetEcho(false);
    Result<std::unique_ptr<OpenAlAudioDevice>> opened = OpenAlAudioDevice::Open(clips);
    // Skipping returns from SetUp with device still null; GoogleTest then leaves out the test
    // body, so the tests need no null check.
    if (!opened) GTEST_SKIP() << "OpenAL's null driver is unavailable: " << opened.GetError().message;
    device = std::move(opened).Value();
  }

  AudioSourceId Create(const AudioSourceState& state) { return device->CreateSource(state).Value(); }

  ClipLibrary clips = test::MakeTestLibrary();
  std::unique_ptr<OpenAlAudioDevice> device;
};

TEST_F(OpenAlAudioDeviceTest, PlaysAndStops) {
  EXPECT_EQ(device->Backend(), AudioBackend::OpenAl);
  const AudioSourceId id = Create({.clip = clips.Find("Tone"), .loop = true});
  EXPECT_FALSE(device->IsPlaying(id));
  device->Play(id);
  EXPECT_TRUE(device->IsPlaying(id));
  device->Stop(id);
  EXPECT_FALSE(device->IsPlaying(id));
}

TEST_F(OpenAlAudioDeviceTest, DelayedPlayStartsInTheUpdateThatEndsTheDelay) {
  const AudioSourceId id = Create({.clip = clips.Find("Loop"), .loop = true});
  device->PlayDelayed(id, 0.25f);
  // Uses 0.2 s of the 0.25 s delay. The next step of 0.05 s reaches its end, and playback must
  // begin within that same call.
  device->Update(0.2f);
  EXPECT_FALSE(device->IsPlaying(id));
  EXPECT_TRUE(device->IsDelayed(id));
  device->Update(0.05f);
  EXPECT_TRUE(device->IsPlaying(id));
}

TEST_F(OpenAlAudioDeviceTest, PausedSourcesStillCountAsPlaying) {
  // Looping keeps the clip from ending by itself, so its length cannot affect the answers below.
  const AudioSourceId id = Create({.clip = clips.Find("Loop"), .loop = true});
  device->Play(id);
  device->Pause();
  EXPECT_TRUE(device->IsPlaying(id));
  device->Resume();
  EXPECT_TRUE(device->IsPlaying(id));
}

TEST_F(OpenAlAudioDeviceTest, DestroyedSourcesGiveTheirOpenAlSourceBack) {
  // OpenAL Soft allows a few hundred sources; leaking one per destroy would run out long before.
  for (int i = 0; i < 1000; ++i) {
    Result<AudioSourceId> id = device->CreateSource({.clip = clips.Find("Short")});
    ASSERT_TRUE(id.IsOk()) << id.GetError().message;
    // Started first, so that the destroy has to deal with a source that is in use.
    device->Play(id.Value());
    device->DestroySource(id.Value());
    ASSERT_FALSE(device->IsValid(id.Value()));
  }
}

TEST_F(OpenAlAudioDeviceTest, RunningOutOfSourcesIsAnErrorNotACrash) {
  std::vector<AudioSourceId> ids;
  Result<AudioSourceId> last = device->CreateSource();
  // The bound of 5000 ends the loop if creation never fails; the assertion after it then reports
  // that.
  while (last.IsOk() && ids.size() < 5000) {
    ids.push_back(last.Value());
    last = device->CreateSource();
  }
  ASSERT_FALSE(last.IsOk()) << "OpenAL Soft has a finite source limit";
  EXPECT_NE(last.GetError().message.find("audio:"), std::string::npos);
  // The failed attempt must not be counted as a source.
  EXPECT_EQ(device->SourceCount(), ids.size());
  device->DestroySource(ids.back());
  EXPECT_TRUE(device->CreateSource().IsOk()) << "a freed source can be made again";
}

TEST(CreateAudioDeviceOpenAl, DesktopOpensOpenAlWithOneInfoLine) {
  ASSERT_TRUE(nullDriverForced);
  const ClipLibrary clips = test::MakeTestLibrary();
  log::SetEcho(false);
  log::Capture capture;
  const std::unique_ptr<AudioDevice> device = CreateAudioDevice(clips, AudioDevicePreference::Desktop);
  // Checked before the log, because a fallback to another backend would log a different line.
  if (device->Backend() != AudioBackend::OpenAl) GTEST_SKIP() << "OpenAL's null driver is unavailable";
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_NE(capture.Lines()[0].find("OpenAL"), std::string::npos) << capture.Lines()[0];
}

TEST(CreateAudioDeviceOpenAl, FallsBackToTheNullDeviceWithOneWarning) {
  ASSERT_TRUE(nullDriverForced);
  const ClipLibrary clips = test::MakeTestLibrary();
  log::SetEcho(false);
  log::Capture capture;
  // The unknown name makes the open fail even where the null driver works, which forces the
  // fallback.
  const std::unique_ptr<AudioDevice> device =
      CreateAudioDevice(clips, AudioDevicePreference::Desktop, "no such output device");
  EXPECT_EQ(device->Backend(), AudioBackend::Null);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(
      capture.Lines()[0],
      "audio: OpenAL could not open device \"no such output device\"; sound is off (null audio device)");
  // The stand-in keeps source states as if it played.
  const AudioSourceId id = device->CreateSource({.clip = clips.Find("Short")}).Value();
  device->Play(id);
  EXPECT_TRUE(device->IsPlaying(id));
  // "Short" lasts 0.2 s at pitch 1, so this one step plays it to its end.
  device->Update(0.2f);
  EXPECT_FALSE(device->IsPlaying(id));
}

}  // namespace
}  // namespace sa
