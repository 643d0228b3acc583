#pragma once
#include <set>
#include <string>

#include "platform/scene/World.h"
#include "platform/time/EngineSystem.h"

namespace sa {

class Animator;
class AnimatorLibrary;

/// Runs every animator of a world in the animator phase of the frame: each active, enabled and
/// started `Animator` advances by the frame's game delta time, in the order the animators became
/// live, running its state behaviours. Animators enabled during the phase wait for the next frame.
///
/// With a library set, an animator that names a controller file but has none gets it loaded:
/// when it wakes, or else the first time this system sees it live. A file that fails to load is
/// logged once and not tried again until the library is set anew.
class AnimationSystem : public EngineSystem {
 public:
  /// Animates the animators of `world`, which must outlive the system; one system per world.
  explicit AnimationSystem(World& world);
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  /// The animation system serving `world` (its `WorldServices` entry), or nullptr.
  static AnimationSystem* Of(const World& world);

  /// The library controller paths load from (not owned; it must outlive the system or be
  /// replaced first); nullptr leaves paths unresolved.
  void SetLibrary(AnimatorLibrary* library);
  AnimatorLibrary* Library() const { return library; }
  /// Gives `animator` the controller its path names when it has a path but no controller yet;
  /// true when it has a controller afterwards.
  bool ProvideController(Animator& animator);

  void OnAnimate(const Time& time) override;

 private:
  World& world;
  LiveList<Animator> animators;
  AnimatorLibrary* library = nullptr;
  std::set<std::string, std::less<>> failedPaths;
};

}  // namespace sa
