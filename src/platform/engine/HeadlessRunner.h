#pragma once
#include <cstdint>
#include <functional>

namespace sa {

class Engine;

/// Drives the frame loop without a window, audio device or sleeping: every frame lasts the same
/// injected real delta, so a run is deterministic for a given seed.
class HeadlessRunner {
 public:
  /// `realDelta` is the real seconds each frame pretends to last (1/60 by default).
  explicit HeadlessRunner(Engine& engine, double realDelta = 1.0 / 60.0)
      : engine(engine), realDelta(realDelta) {}

  /// Runs `frames` frames; stops early when `keepGoing` (checked before each frame) says so.
  /// Returns the frames run.
  std::uint64_t Run(std::uint64_t frames, const std::function<bool()>& keepGoing = {});

 private:
  Engine& engine;
  double realDelta;
};

}  // namespace sa
