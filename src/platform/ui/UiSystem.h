#pragma once
#include <span>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Ref.h"
#include "platform/time/EngineSystem.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Rect2.h"
#include "platform/ui/UiPointer.h"

namespace sa {

class Canvas;
class GameObject;
class UiPainter;
class UiRect;
class World;

/// Options of a ray cast into the interface.
struct RaycastQuery {
  /// Skip elements whose group alpha (the product down from the canvas) is 0, as a faded-out
  /// panel that should let touches through.
  bool skipTransparentGroups = false;
};

/// Lays out, draws and routes pointers for every active canvas on a root object of the world.
/// The screen is the logical 1080 × 2340 screen unless told otherwise; pointer positions and
/// painter output are in its pixels (origin bottom-left, y up).
///
/// Pointer routing (`OnInput`): a pointer going down goes to the element `PressTarget` names for
/// its point: the front element under it that is a ray-cast target, and from there up to the
/// first element that handles pointers (a button or `OnPointerDown`/`OnPointerUp` handlers);
/// elements behind the front one get nothing. That element receives `OnPointerDown`, and `OnPointerUp` when
/// the same finger lifts wherever it is; a button on it clicks when the finger lifts over it again. Handlers
/// may change or destroy the interface freely.
class UiSystem final : public EngineSystem {
 public:
  /// Serves the canvases of `world`, which must outlive it (one interface per world).
  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// The interface serving `world` (its `WorldServices` entry), or nullptr.
  static UiSystem* Of(const World& world);
  /// The icons images of this world may name ("Icon:pause"); empty until the game adds its own.
  IconSet& Icons() { return icons; }
  const IconSet& Icons() const { return icons; }

  /// The painter `OnRender` draws through (not owned; nullptr draws nothing).
  void SetPainter(UiPainter* newPainter) { painter = newPainter; }
  /// Size of the screen the canvases cover, pixels (positive).
  void SetScreenSize(Vec2 size);
  /// Size of the screen the canvases cover, pixels.
  Vec2 ScreenSize() const { return screenSize; }

  /// Queues a pointer event for the next `OnInput` (the input bridge calls it).
  void QueuePointer(const UiPointer& pointer);
  /// Routes the queued pointers to the elements.
  void OnInput(const Time& time) override;
  /// Lays out and paints through the painter, if any.
  void OnRender(const Time& time) override;

  /// Lays out every active canvas now.
  void UpdateLayout();
  /// Lays out and paints every active canvas through `target`.
  void Paint(UiPainter& target);

  /// Every ray-cast target under `screenPoint`, front to back, laid out fresh; `out` is
  /// cleared first. Only active elements under enabled rectangles whose groups do not block
  /// ray casts count.
  void RaycastAll(Vec2 screenPoint, std::vector<UiRect*>& out, const RaycastQuery& query = {});
  /// The same, returning a new list.
  std::vector<UiRect*> RaycastAll(Vec2 screenPoint, const RaycastQuery& query = {});
  /// True when some element is under `screenPoint` (a touch there is on the interface).
  bool IsOverElement(Vec2 screenPoint, const RaycastQuery& query = {});
  /// The element a press at `screenPoint` reaches, laid out fresh: the front ray-cast target
  /// there, bubbled up to the first element that handles pointers, never past the canvas;
  /// nullptr when nothing takes it. The one routing rule, for `OnInput` and for anyone who must
  /// know where a finger would land (valid until the interface changes).
  UiRect* PressTarget(Vec2 screenPoint);

  /// Elements of the last layout in draw order (back to front); valid until the world changes.
  std::span<UiRect* const> DrawList() const { return drawList; }

 private:
  struct Press {
    int fingerId = 0;
    Ref<UiRect> target;
  };

  void CollectCanvases();
  void LayoutChildren(const GameObject& parent, const Rect2& parentRect, const Affine2& parentToCanvas,
                      float alpha, bool hittable, const Canvas& canvas);
  Press* FindPress(int fingerId);
  void RouteDown(const UiPointer& pointer);
  void RouteHeld(const UiPointer& pointer);
  void RouteUp(const UiPointer& pointer);

  World& world;
  IconSet icons;
  UiPainter* painter = nullptr;
  Vec2 screenSize{1080, 2340};
  std::vector<Canvas*> canvases;
  std::vector<UiRect*> drawList;
  std::vector<UiRect*> hits;
  std::vector<UiPointer> queued;
  std::vector<UiPointer> routing;
  std::vector<Press> presses;
};

}  // namespace sa
