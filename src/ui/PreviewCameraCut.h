#pragma once
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Ref.h"
#include "platform/vcam/CameraBlend.h"

namespace sa {
class Component;
class GameObject;
class VirtualCamera;
}  // namespace sa

/// Switches a skin panel's preview camera on or off with a cut. The preview stages stand far
/// from every stage, so the brain's usual blend would fly the view across the world; until the
/// brain has taken up (or let go of) the preview camera its default blend is a cut, and then
/// its own blend comes back.
class PreviewCameraCut {
 public:
  /// Frames the cut is held at most, when some other camera outranks the preview's.
  static constexpr int MaxFrames = 4;

  /// Activates (`shown`) or deactivates `camera`'s object; nothing when it already is so or is
  /// missing. `owner` runs the restore and must stay enabled until then.
  void Show(sa::GameObject* camera, bool shown, sa::Component& owner);
  /// True between a switch and the restore of the brain's blend.
  bool IsPending() const { return pending; }
  /// Gives the brain its blend back at once (the owner is being disabled).
  void Release();

 private:
  sa::Routine Restore(sa::Ref<sa::VirtualCamera> camera, bool shown);

  sa::CameraBlendDef saved;
  bool pending = false;
  sa::RoutineHandle restore;
};
