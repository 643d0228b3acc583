#pragma once
#include <vector>

namespace sa {

/// Plays one named vibration pattern. The pattern numbers are the game's own enumeration.
class Haptics {
 public:
  virtual ~Haptics() = default;
  /// Plays `pattern` once; a device without vibration ignores it.
  virtual void Play(int pattern) = 0;
};

/// Keeps every pattern played, in order: the headless stand-in and the tests' witness.
class RecordingHaptics : public Haptics {
 public:
  /// Patterns room is made for up front, so a play of the game does not allocate to record them.
  static constexpr std::size_t ReservedPatterns = 1024;

  RecordingHaptics() { played.reserve(ReservedPatterns); }
  void Play(int pattern) override { played.push_back(pattern); }
  /// Patterns played so far.
  const std::vector<int>& Played() const { return played; }

 private:
  std::vector<int> played;
};

}  // namespace sa
