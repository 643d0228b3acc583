/*
 * Times the synthesis of the game's sound clips, and one frame of audio work on the null,
 * recording and OpenAL devices. RunFrames is the shared body of the device benchmarks and drives
 * each device through its base class. Library() gives them one common clip set, and the OpenAL
 * driver choice is put in the environment before main runs, ahead of any device being opened.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "art/SynthesizedClips.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"

namespace {

// The benchmarks never need a sound card: OpenAL's null driver mixes as a real one would.
const bool nullDriverForced = [] { return setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

// Built on the first call and then shared. The device benchmarks call it before their timed loops,
// so synthesis stays out of their figures.
const sa::ClipLibrary& Library() {
  static const sa::ClipLibrary library = [] {
    sa::ClipLibrary clips;
    art::RegisterSynthesizedClips(clips);
    return clips;
  }();
  return library;
}

void BM_SynthesizeClipLibrary(benchmark::State& state) {
  double audioSeconds = 0;
  for (auto _ : state) {
    sa::ClipLibrary library;
    art::RegisterSynthesizedClips(library);
    benchmark::DoNotOptimize(library.Count());
    // Summed in the first round only, as later rounds find a total above zero.
    if (audioSeconds == 0) {
      for (std::uint32_t i = 0; i < library.Count(); ++i)
        audioSeconds += library.Get(sa::ClipId{i}).LengthSeconds();
    }
  }
  state.counters["audioSeconds"] = audioSeconds;
}
BENCHMARK(BM_SynthesizeClipLibrary)->Unit(benchmark::kMillisecond);

// One frame as the game drives it: 20 sources (the effect pool, music and a few extra), every one
// moved to its followed object, then the device updated with a 60 Hz real delta.
void RunFrames(benchmark::State& state, sa::AudioDevice& device, sa::RecordingAudioDevice* recording) {
  const sa::ClipLibrary& clips = device.Clips();
  std::vector<sa::AudioSourceId> ids;
  for (int i = 0; i < 20; ++i) {
    // Clips repeat when there are fewer than twenty: with 8, source 9 plays clip 1. The library
    // must not be empty, or this divides by zero.
    const sa::ClipId clip{static_cast<std::uint32_t>(i) % static_cast<std::uint32_t>(clips.Count())};
    ids.push_back(
        device.CreateSource({.clip = clip, .pitch = 0.9f + 0.01f * i, .loop = true, .spatialBlend = 0.5f})
            .Value());
    device.Play(ids.back());
  }
  float t = 0;
  std::uint64_t allocations = 0;
  std::uint64_t frames = 0;
  for (auto _ : state) {
    // A fresh scope each round keeps the benchmark loop's own work out of the count.
    sa::bench::AllocationScope scope;
    t += 1.0f / 60;
    for (std::size_t i = 0; i < ids.size(); ++i)
      device.SetPosition(ids[i], {std::sin(t + i), 0, std::cos(t)});
    device.Update(1.0f / 60);
    // Cleared each frame so the recording does not grow with the number of iterations; the
    // clearing is part of the measured frame.
    if (recording) recording->ClearRecording();
    allocations += scope.Count();
    ++frames;
  }
  state.counters["allocsPerFrame"] = frames ? static_cast<double>(allocations) / frames : 0;
  for (const sa::AudioSourceId id : ids) device.DestroySource(id);
}

void BM_UpdateNull20Sources(benchmark::State& state) {
  sa::NullAudioDevice device(Library());
  RunFrames(state, device, nullptr);
}
BENCHMARK(BM_UpdateNull20Sources)->Unit(benchmark::kMicrosecond);

void BM_UpdateRecording20Sources(benchmark::State& state) {
  sa::RecordingAudioDevice device(Library());
  // The same object goes in twice: as the device to drive and as the recording to clear.
  RunFrames(state, device, &device);
}
BENCHMARK(BM_UpdateRecording20Sources)->Unit(benchmark::kMicrosecond);

void BM_UpdateOpenAl20Sources(benchmark::State& state) {
  if (!nullDriverForced) state.SkipWithError("could not force OpenAL's null driver");
  auto opened = sa::OpenAlAudioDevice::Open(Library());
  if (!opened) {
    state.SkipWithError(opened.GetError().message.c_str());
    return;
  }
  RunFrames(state, *opened.Value(), nullptr);
}
BENCHMARK(BM_UpdateOpenAl20Sources)->Unit(benchmark::kMicrosecond);

}  // namespace

SA_BENCHMARK_MAIN()
