#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/base/Json.h"
#include "platform/base/Result.h"

namespace sa {

/// Animation clips by name, loaded from one JSON content file or built in code. Clips are shared
/// with the controllers that play them, so they outlive the library if need be.
///
/// Content format: an object whose members are clips by name. A clip has its `length` in
/// seconds and `parts`: the rig's part names (a descendant's name, or a slash path under the
/// animated object) with the keys of their local `rotation` (Euler degrees, applied z, x, y)
/// and/or local `position`. Each key is `[time, x, y, z]`, times in seconds ascending within
/// [0, length]. A channel holds its first key before it and its last key after it, so a looping
/// clip closes with a key at its length that repeats the first.
///
///   {
///     "Run": {
///       "length": 0.8,
///       "parts": {
///         "LeftLeg": { "rotation": [[0, 30, 0, 0], [0.4, -30, 0, 0], [0.8, 30, 0, 0]] },
///         "Body":    { "position": [[0, 0, 1, 0], [0.2, 0, 1.05, 0], [0.4, 0, 1, 0]],
///                      "rotation": [[0, 0, 0, 0]] }
///       }
///     },
///     "Idle": { "length": 1, "parts": { "Body": { "position": [[0, 0, 1, 0]] } } }
///   }
///
/// A bad file fails with one message naming the file and the JSON path of the bad field:
/// `clips.json: /Run/parts/LeftLeg/rotation/1: expected [time, x, y, z]`.
class AnimationClipLibrary {
 public:
  /// Parses `text` (limits of `ParseJson`); `origin` names the file in messages.
  static Result<AnimationClipLibrary> Load(std::string_view text, std::string_view origin);
  /// Reads already parsed JSON; `origin` names the file in messages.
  static Result<AnimationClipLibrary> FromJson(const Json& json, std::string_view origin);

  /// Adds a clip made in code; its name must not be taken yet.
  void Add(AnimationClip clip);
  /// Adds a clip shared with another library (non-null); its name must not be taken yet.
  void Add(std::shared_ptr<const AnimationClip> clip);
  /// The clip named `name`, or null.
  std::shared_ptr<const AnimationClip> Find(std::string_view name) const;
  /// Number of clips.
  std::size_t Count() const { return clips.size(); }
  /// Every clip, in the order added.
  const std::vector<std::shared_ptr<const AnimationClip>>& Clips() const { return clips; }

 private:
  std::vector<std::shared_ptr<const AnimationClip>> clips;
};

}  // namespace sa
