#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sa {

/// Every clip the game can play, registered once at start-up and looked up by exact name.
/// Devices keep a reference to it, so it must outlive every device made from it.
class ClipLibrary {
 public:
  /// Adds `clip` and returns its id. The name must be new and the clip non-empty.
  ClipId Register(AudioClip clip);
  /// The clip registered as `name` (exact, case-sensitive), or an invalid id when there is none.
  ClipId Find(std::string_view name) const;
  /// True when `id` names a clip of this library.
  bool Contains(ClipId id) const { return id.index < clips.size(); }
  /// The clip behind `id`; `id` must be contained.
  const AudioClip& Get(ClipId id) const;
  /// Number of registered clips.
  std::size_t Count() const { return clips.size(); }
  /// Names of every clip, in registration order.
  std::vector<std::string> Names() const;

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::vector<AudioClip> clips;
  std::unordered_map<std::string, ClipId, NameHash, std::equal_to<>> byName;
};

}  // namespace sa
