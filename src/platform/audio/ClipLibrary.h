#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sa {

/// Every clip the game can play, registered once at start-up and looked up by exact name.
/// Devices keep a reference to it, so it must outlive every device made from it.
class ClipLibrary {
 public:
  ClipLibrary();
  /// Waits for a fill still running.
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;
  /// Takes over the clips, and a fill still running, of `other`.
  ClipLibrary(ClipLibrary&& other) noexcept = default;

  /// Runs `fill` (which registers clips into the library it is given) on a thread of its own at
  /// the lowest priority, so that it takes no time from the frames drawn meanwhile, even on one
  /// busy processor. Every other member first waits for it to end, so callers always see the
  /// whole library, the same as a fill made in place. Once, on an empty library.
  void FillInBackground(std::function<void(ClipLibrary&)> fill);

  /// Adds `clip` and returns its id. The name must be new and the clip non-empty.
  ClipId Register(AudioClip clip);
  /// The clip registered as `name` (exact, case-sensitive), or an invalid id when there is none.
  ClipId Find(std::string_view name) const;
  /// True when `id` names a clip of this library.
  bool Contains(ClipId id) const;
  /// The clip behind `id`; `id` must be contained.
  const AudioClip& Get(ClipId id) const;
  /// Number of registered clips.
  std::size_t Count() const;
  /// Names of every clip, in registration order.
  std::vector<std::string> Names() const;

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  /// Takes in what a background fill made, once it has ended.
  void Settle() const;

  std::vector<AudioClip> clips;
  std::unordered_map<std::string, ClipId, NameHash, std::equal_to<>> byName;
  mutable std::thread filler;
  std::unique_ptr<ClipLibrary> filling;  ///< what the background fill registers into
};

}  // namespace sa
