#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sa {

/// Names one clip of a `ClipLibrary`. Clips are never removed, so an id stays valid for the
/// library's lifetime; a default-constructed id names no clip.
struct ClipId {
  std::uint32_t index = UINT32_MAX;

  /// True when the id names a clip (it was returned by a library).
  bool IsValid() const { return index != UINT32_MAX; }
  friend bool operator==(const ClipId&, const ClipId&) = default;
};

/// How a clip was authored to be played.
enum class ClipLoop { OneShot, Seamless };

/// One mono sound in memory: float samples in [-1, 1] at `sampleRate` frames per second.
struct AudioClip {
  std::string name;                   ///< unique in its library, matched case-sensitively
  int sampleRate = 44100;             ///< frames per second
  std::vector<float> samples;         ///< mono, one float per frame
  ClipLoop loop = ClipLoop::OneShot;  ///< Seamless: the last frame joins the first

  /// Frames in the clip.
  std::size_t FrameCount() const { return samples.size(); }
  /// Length in seconds at pitch 1.
  double LengthSeconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

}  // namespace sa
