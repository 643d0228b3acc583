#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace sa {

/// A value a track sets at a moment of its own: `time` is seconds from the track's start.
template <typename T>
struct Keyframe {
  float time = 0;
  T value{};
};

/// What a track leaves its camera object as when the track ends or the cut-scene stops.
enum class TrackEnd {
  Revert,    ///< the activation it had when the track began
  Inactive,  ///< inactive
  Active,    ///< active
};

/// One camera's part in a cut-scene: the camera's object is active over [start, end), and
/// while it is the track may hold the camera's priority and key its lens and follow offset.
struct CutsceneTrack {
  /// A binding name set on the player, else an object path ("Cameras/Victory") or name.
  std::string camera;
  float start = 0;  ///< seconds from the cut-scene's start
  float end = 0;    ///< seconds from the cut-scene's start, after `start`; the track is off at `end`
  TrackEnd after = TrackEnd::Revert;
  /// Priority the camera has while the track is on; its own comes back afterwards.
  std::optional<int> priority;
  /// Vertical field of view in degrees over the track's time; empty: not keyed.
  std::vector<Keyframe<float>> fieldOfView;
  /// Follow offset over the track's time (the camera needs a follow-offset body); empty: not keyed.
  std::vector<Keyframe<Vec3>> followOffset;

  /// True when the track changes the camera itself, not only its object's activation.
  bool NeedsVirtualCamera() const { return priority || !fieldOfView.empty() || !followOffset.empty(); }
  /// Length of the track in seconds.
  float Length() const { return end - start; }
};

/// A cut-scene as content: a length and the tracks that film it. Keyed values are not put
/// back when a track ends: the camera keeps the last value the track gave it.
struct CutsceneAsset {
  std::string origin;  ///< the file it was read from, for messages
  float duration = 0;  ///< seconds
  std::vector<CutsceneTrack> tracks;
};

/// The keyed value at `time`: linear between keys, the first key's value before it and the
/// last key's after it. `keys` must not be empty and must be in time order.
float EvaluateKeys(const std::vector<Keyframe<float>>& keys, float time);
Vec3 EvaluateKeys(const std::vector<Keyframe<Vec3>>& keys, float time);

}  // namespace sa
