#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "art/SynthesizedClips.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/TestClips.h"

namespace sa {
namespace {

struct ClipCase {
  const char* name;
  ClipLoop loop;
  double minSeconds, maxSeconds;
};

// Every name the game's scripts ask the audio manager for, spelled as they spell it, plus the
// music loop. Effects stay short so a ten-player pool is rarely exhausted.
constexpr ClipCase GameClips[] = {
    {"Car", ClipLoop::Seamless, 1, 4},           {"Walk", ClipLoop::OneShot, 0.05, 0.4},
    {"GlassBreak", ClipLoop::OneShot, 0.3, 1.5}, {"Pistol", ClipLoop::OneShot, 0.15, 1},
    {"Wind", ClipLoop::OneShot, 0.1, 0.5},       {"Slienced", ClipLoop::OneShot, 0.05, 0.6},
    {"SliverBullet", ClipLoop::OneShot, 0.3, 2}, {"Revolver", ClipLoop::OneShot, 0.15, 1.2},
    {"ShotGun", ClipLoop::OneShot, 0.2, 1.5},    {"Hit", ClipLoop::OneShot, 0.05, 0.6},
    {"Victory", ClipLoop::OneShot, 0.5, 2.5},    {"Drop", ClipLoop::OneShot, 0.1, 1},
    {"Break", ClipLoop::OneShot, 0.1, 1},        {"Explosion", ClipLoop::OneShot, 0.8, 2.5},
    {"Button", ClipLoop::OneShot, 0.02, 0.3},    {"ItemBuy", ClipLoop::OneShot, 0.2, 1.2},
    {"New Agent", ClipLoop::OneShot, 0.8, 3},    {"New Agnet Panel", ClipLoop::OneShot, 0.1, 1},
    {"Gauge Up", ClipLoop::OneShot, 0.1, 1},     {"Music", ClipLoop::Seamless, 8, 16},
};

class SynthesizedClipsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    library = new ClipLibrary;
    art::RegisterSynthesizedClips(*library);
  }
  static void TearDownTestSuite() {
    delete library;
    library = nullptr;
  }

  static const AudioClip& Clip(const char* name) { return library->Get(library->Find(name)); }

  static ClipLibrary* library;
};

ClipLibrary* SynthesizedClipsTest::library = nullptr;

TEST_F(SynthesizedClipsTest, EveryClipTheGameAsksForExistsWithASensibleLength) {
  for (const ClipCase& c : GameClips) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(library->Find(c.name).IsValid());
    const AudioClip& clip = Clip(c.name);
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_EQ(clip.loop, c.loop);
    EXPECT_GE(clip.LengthSeconds(), c.minSeconds);
    EXPECT_LE(clip.LengthSeconds(), c.maxSeconds);
  }
}

TEST_F(SynthesizedClipsTest, ClipsAreAudibleAndNeverClip) {
  for (const ClipCase& c : GameClips) {
    SCOPED_TRACE(c.name);
    const std::vector<float>& samples = Clip(c.name).samples;
    float peak = 0;
    for (float sample : samples) {
      ASSERT_TRUE(std::isfinite(sample));
      peak = std::max(peak, std::abs(sample));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GE(peak, 0.3f);
    EXPECT_GT(test::Rms(samples), 0.01);
  }
}

TEST_F(SynthesizedClipsTest, OneShotsStartAtSilenceAndDieAwayBeforeTheirEnd) {
  for (const ClipCase& c : GameClips) {
    if (c.loop != ClipLoop::OneShot) continue;
    SCOPED_TRACE(c.name);
    const std::span<const float> samples = Clip(c.name).samples;
    // Both ends sit at silence: the first and last 0.2 ms stay near zero.
    for (std::size_t i = 0; i < 9; ++i) {
      EXPECT_LT(std::abs(samples[i]), 0.05f) << "frame " << i;
      EXPECT_LT(std::abs(samples[samples.size() - 1 - i]), 0.05f) << "frame " << i << " from the end";
    }
    // A sound chopped off while still loud would click even through the last fade: the final
    // 20 ms must already be quiet.
    EXPECT_LT(test::Rms(samples.last(882)), 0.02);
  }
}

TEST_F(SynthesizedClipsTest, LoopsJoinTheirEndToTheirStartLikeAnyTwoNeighbours) {
  for (const ClipCase& c : GameClips) {
    if (c.loop != ClipLoop::Seamless) continue;
    SCOPED_TRACE(c.name);
    const std::vector<float>& samples = Clip(c.name).samples;
    const std::size_t n = samples.size();
    // Read the clip as a ring: frame n joins frame 0.
    const auto at = [&](std::size_t i) { return samples[i % n]; };
    const auto step = [&](std::size_t i) { return std::abs(at(i + 1) - at(i)); };
    const auto bend = [&](std::size_t i) { return std::abs(at(i + 2) - 2 * at(i + 1) + at(i)); };
    // Steps and bends (slope changes) across the seam, against those of the 128 frames around it.
    float seamStep = 0, seamBend = 0, nearbyStep = 0, nearbyBend = 0;
    for (std::size_t i = n - 2; i < n; ++i) {
      seamStep = std::max(seamStep, step(i));
      seamBend = std::max(seamBend, bend(i));
    }
    for (std::size_t i = n - 66; i < n + 64; ++i) {
      if (i >= n - 2 && i < n) continue;
      nearbyStep = std::max(nearbyStep, step(i));
      nearbyBend = std::max(nearbyBend, bend(i));
    }
    EXPECT_LE(seamStep, 1.5f * nearbyStep + 1e-4f);
    EXPECT_LE(seamBend, 1.5f * nearbyBend + 1e-4f);
  }
}

TEST_F(SynthesizedClipsTest, SynthesisIsDeterministic) {
  ClipLibrary again;
  art::RegisterSynthesizedClips(again);
  ASSERT_EQ(again.Names(), library->Names());
  for (std::uint32_t index = 0; index < again.Count(); ++index) {
    const std::vector<float>& first = library->Get(ClipId{index}).samples;
    const std::vector<float>& second = again.Get(ClipId{index}).samples;
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0)
        << library->Get(ClipId{index}).name;
  }
}

TEST_F(SynthesizedClipsTest, AFillInTheBackgroundGivesItsFirstCallerTheSameClipsAsOneInPlace) {
  ClipLibrary background;
  background.FillInBackground(art::RegisterSynthesizedClips);
  // Asked at once: the lookup waits for the fill instead of finding nothing.
  EXPECT_TRUE(background.Find("Victory").IsValid());
  ASSERT_EQ(background.Names(), library->Names());
  for (std::uint32_t index = 0; index < background.Count(); ++index) {
    const std::vector<float>& first = library->Get(ClipId{index}).samples;
    const std::vector<float>& second = background.Get(ClipId{index}).samples;
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0)
        << library->Get(ClipId{index}).name;
  }
  // A library dropped while its fill runs waits for it rather than leaving it writing freed memory.
  {
    ClipLibrary dropped;
    dropped.FillInBackground(art::RegisterSynthesizedClips);
  }
}

}  // namespace
}  // namespace sa
