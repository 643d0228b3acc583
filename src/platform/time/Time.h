#pragma once
#include <cstdint>

namespace sa {

/// The clocks of the frame loop. Game time scales with `TimeScale()`; real time never does.
/// All values are seconds.
class Time {
 public:
  /// Game-time scale: 1 is normal, 0.3 slow motion, 0 holds game time (pause). Never negative.
  float TimeScale() const { return timeScale; }
  void SetTimeScale(float scale);
  /// Length of one fixed step in game seconds (default 0.02).
  float FixedDeltaTime() const { return fixedDeltaTime; }
  void SetFixedDeltaTime(float seconds);

  /// Game seconds this frame lasted (real delta × time scale); the fixed step inside fixed steps.
  float DeltaTime() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
  /// Real seconds this frame lasted.
  float UnscaledDeltaTime() const { return unscaledDeltaTime; }
  /// Game seconds since start.
  double GameTime() const { return gameTime; }
  /// Game seconds at the start of the current (or last) fixed step.
  double FixedTime() const { return fixedTime; }
  /// Real seconds since start.
  double RealtimeSinceStartup() const { return realTime; }
  /// Frames begun since start (the first frame is 1).
  std::uint64_t FrameCount() const { return frameCount; }
  /// Fixed steps run since start.
  std::uint64_t FixedStepCount() const { return fixedStepCount; }
  /// True while fixed-step handlers run.
  bool InFixedStep() const { return inFixedStep; }

  /// Starts a frame that lasted `realDelta` real seconds (clamped to `MaxFrameDelta`).
  void BeginFrame(double realDelta);
  /// True while another fixed step is owed to the scaled time; advances the fixed clock.
  bool BeginFixedStep();
  /// Ends the fixed step begun by `BeginFixedStep`.
  void EndFixedStep() { inFixedStep = false; }

  /// Longest real delta a single frame may account for, so a stall does not run a burst.
  static constexpr double MaxFrameDelta = 0.25;
  /// Most fixed steps a single frame runs before the rest of the owed time is dropped.
  static constexpr int MaxFixedStepsPerFrame = 8;

 private:
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double gameTime = 0;
  double fixedTime = 0;
  double realTime = 0;
  double fixedAccumulator = 0;
  std::uint64_t frameCount = 0;
  std::uint64_t fixedStepCount = 0;
  int fixedStepsThisFrame = 0;
  bool inFixedStep = false;
};

}  // namespace sa
