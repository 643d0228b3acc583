#pragma once
#include <cstdint>
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"

namespace sa::test {

/// The game's frame rate: tests step the engine 60 times a real second, as the game runs.
inline constexpr double FramesPerSecond = 60.0;
/// The real seconds one frame lasts.
inline constexpr double FrameSeconds = 1.0 / FramesPerSecond;

/// Runs `count` frames of the game's length.
inline void RunFrames(Engine& engine, int count) {
  HeadlessRunner(engine, FrameSeconds).Run(static_cast<std::uint64_t>(count));
}

/// Runs frames for `seconds` of real time, rounded to the nearest whole frame.
inline void RunSeconds(Engine& engine, double seconds) {
  RunFrames(engine, static_cast<int>(seconds * FramesPerSecond + 0.5));
}

/// Runs frames until `seconds` of game time have passed (slowed time takes more frames).
inline void RunGameSeconds(Engine& engine, double seconds) {
  const double end = engine.GetTime().GameTime() + seconds;
  HeadlessRunner(engine, FrameSeconds).Run(100000, [&] { return engine.GetTime().GameTime() < end; });
}

/// Runs frames until `done` holds (checked before each), at most `limit`; returns whether it
/// came to hold.
inline bool RunFramesUntil(Engine& engine, const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    RunFrames(engine, 1);
  }
  return done();
}

}  // namespace sa::test
