#pragma once
#include <vector>

namespace sa {

/// Plays one named vibration pattern. The pattern numbers are the game's own enumeration.
class Haptics {
 public:
  virtual ~Haptics() = default;
  /// Plays `pattern` once; a device without vibration ignores it.
  virtual void Play(int pattern) = 0;
  /// True when something the player holds can vibrate: the vibration switch is shown only then.
  virtual bool CanVibrate() const { return false; }
};

/// Keeps every pattern played, in order: the headless stand-in and the tests' witness.
class RecordingHaptics : public Haptics {
 public:
  /// Patterns room is made for up front, so a play of the game does not allocate to record them.
  static constexpr std::size_t ReservedPatterns = 1024;

  /// `canVibrate`: what it answers for `CanVibrate` (tests play both kinds of machine).
  explicit RecordingHaptics(bool canVibrate = false) : canVibrate(canVibrate) {
    played.reserve(ReservedPatterns);
  }
  void Play(int pattern) override { played.push_back(pattern); }
  bool CanVibrate() const override { return canVibrate; }
  /// Patterns played so far.
  const std::vector<int>& Played() const { return played; }

 private:
  std::vector<int> played;
  bool canVibrate;
};

}  // namespace sa
