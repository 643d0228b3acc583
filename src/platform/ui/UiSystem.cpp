/*
 * Lays out the interface tree, paints it and sends pointer events to its elements. Painting and
 * ray casts both start with UpdateLayout, which sorts the canvases and walks their children depth
 * first into drawList; Paint reads that list forwards and RaycastAll backwards, so what is drawn
 * last is hit first. Pointers wait in queued until OnInput routes them by phase, and presses
 * remembers which element each finger went down on, so Held and Up go back to it. A layout
 * rebuilds drawList, so code walking the list must not trigger another one.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiRect.h"

namespace sa {
namespace {

// World-space canvases go first, beneath the others, whatever their sort order: one with order 10
// still comes before a screen canvas with order 0.
bool DrawsBefore(const Canvas& a, const Canvas& b) {
  const bool aWorld = a.Mode() == CanvasMode::WorldSpace;
  const bool bWorld = b.Mode() == CanvasMode::WorldSpace;
  if (aWorld != bWorld) return aWorld;
  return a.SortOrder() < b.SortOrder();
}

}  // namespace

UiSystem::UiSystem(World& world) : world(world) {
  world.Services().Provide(*this);
  // Starting capacities, not limits; clearing these vectors keeps their storage for the next
  // frame.
  canvases.reserve(8);
  drawList.reserve(256);
  hits.reserve(16);
  queued.reserve(16);
  routing.reserve(16);
  presses.reserve(4);
}

UiSystem::~UiSystem() { world.Services().Withdraw(*this); }

UiSystem* UiSystem::Of(const World& world) { return world.Services().Find<UiSystem>(); }

void UiSystem::SetScreenSize(Vec2 size) {
  SA_ASSERT(size.x > 0 && size.y > 0, "ui: the screen size must be positive");
  screenSize = size;
}

void UiSystem::QueuePointer(const UiPointer& pointer) { queued.push_back(pointer); }

void UiSystem::CollectCanvases() {
  canvases.clear();
  for (std::size_t i = 0; i < world.RootCount(); ++i) {
    const GameObject& root = world.Root(i);
    if (!root.ActiveSelf()) continue;
    Canvas* canvas = root.GetComponent<Canvas>();
    if (canvas && canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
  }
  // Insertion sort: stable, allocation-free, and a scene has a handful of canvases.
  for (std::size_t i = 1; i < canvases.size(); ++i) {
    Canvas* moving = canvases[i];
    std::size_t j = i;
    // The strict comparison stops at an equal canvas, so ties keep root order: with orders 1, 0, 1
    // in one mode, the 0 moves to the front and the two 1s stay in sequence.
    for (; j > 0 && DrawsBefore(*moving, *canvases[j - 1]); --j) canvases[j] = canvases[j - 1];
    canvases[j] = moving;
  }
}

void UiSystem::UpdateLayout() {
  CollectCanvases();
  drawList.clear();
  for (Canvas* canvas : canvases) {
    canvas->Refresh(screenSize);
    // A canvas's direct children have canvas units as their parent units, hence the identity map;
    // alpha starts at 1 and ray casts start allowed.
    LayoutChildren(canvas->GetGameObject(), canvas->CanvasRect(), Affine2::Identity(), 1.0f, true, *canvas);
  }
}

void UiSystem::LayoutChildren(const GameObject& parent, const Rect2& parentRect,
                              const Affine2& parentToCanvas, float alpha, bool hittable,
                              const Canvas& canvas) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    const GameObject& child = parent.Child(i);
    if (!child.ActiveSelf()) continue;
    UiRect* rect = child.GetComponent<UiRect>();
    // Objects without a rectangle (or with a disabled one) take their subtree out of the interface.
    if (!rect || !rect->IsActiveAndEnabled()) continue;

    UiFrame& frame = rect->frame;
    frame.placement = UiLayout::Place(rect->anchoring, parentRect);
    Vec2 scale(child.GetTransform().LocalScale());
    // The button's scale enters localToCanvas, which is handed down, so everything below the
    // button scales with it.
    if (rect->button && rect->button->IsActiveAndEnabled()) scale *= rect->button->CurrentScale();
    frame.parentToCanvas = parentToCanvas;
    frame.localToCanvas = parentToCanvas * UiLayout::LocalToParent(
                                               frame.placement, child.GetTransform().LocalRotation(), scale);
    frame.canvas = &canvas;
    rect->onScreen =
        UiLayout::LocalToScreen(canvas, frame.localToCanvas, frame.placement.rect, frame.localToScreen);
    // Alpha multiplies on the way down: 0.5 inside 0.5 gives 0.25. Hittable works likewise, so one
    // blocking group switches off its whole subtree.
    rect->effectiveAlpha = alpha * rect->alpha;
    rect->hittable = hittable && rect->blocksRaycasts;
    // Added before its children, which puts a parent beneath them and earlier siblings beneath
    // later ones. Elements that could not be projected are listed too, so readers must check
    // onScreen.
    drawList.push_back(rect);
    LayoutChildren(child, frame.placement.rect, frame.localToCanvas, rect->effectiveAlpha, rect->hittable,
                   canvas);
  }
}

void UiSystem::Paint(UiPainter& target) {
  UpdateLayout();
  target.BeginFrame(screenSize);
  for (UiRect* rect : drawList) {
    const UiGraphic* graphic = rect->graphic;
    if (!graphic || !rect->onScreen || rect->effectiveAlpha <= 0 || !graphic->IsActiveAndEnabled()) continue;
    Color tint{1, 1, 1, 1};
    // Unlike the scale, the tint reaches only the graphic on the button's own object, not its
    // children.
    if (rect->button && rect->button->IsActiveAndEnabled()) tint = rect->button->CurrentTint();
    target.SetTransform(rect->frame.localToScreen);
    graphic->Paint({target, rect->frame.placement.rect, rect->effectiveAlpha, tint});
  }
  target.EndFrame();
}

void UiSystem::OnRender(const Time& time) {
  (void)time;
  if (painter) Paint(*painter);
}

void UiSystem::RaycastAll(Vec2 screenPoint, std::vector<UiRect*>& out, const RaycastQuery& query) {
  UpdateLayout();
  out.clear();
  for (auto it = drawList.rbegin(); it != drawList.rend(); ++it) {
    UiRect* rect = *it;
    if (!rect->raycastTarget || !rect->hittable) continue;
    if (query.skipTransparentGroups && rect->effectiveAlpha <= 0) continue;
    if (rect->ContainsScreenPoint(screenPoint)) out.push_back(rect);
  }
}

std::vector<UiRect*> UiSystem::RaycastAll(Vec2 screenPoint, const RaycastQuery& query) {
  std::vector<UiRect*> out;
  RaycastAll(screenPoint, out, query);
  return out;
}

bool UiSystem::IsOverElement(Vec2 screenPoint, const RaycastQuery& query) {
  RaycastAll(screenPoint, hits, query);
  return !hits.empty();
}

// Uses hits as scratch space, as IsOverElement does, so each call overwrites the previous result.
// The climb ends before the object without a parent, so the root is never a target.
UiRect* UiSystem::PressTarget(Vec2 screenPoint) {
  RaycastAll(screenPoint, hits);
  if (hits.empty()) return nullptr;
  // Bubble from the front element up to the first one that takes pointers, stopping at the canvas.
  for (const GameObject* at = &hits.front()->GetGameObject(); at && at->Parent(); at = at->Parent()) {
    UiRect* rect = at->GetComponent<UiRect>();
    if (!rect) return nullptr;
    if (rect->HandlesPointer()) return rect;
  }
  return nullptr;
}

// The result points into presses and is good only until an entry is added or erased.
UiSystem::Press* UiSystem::FindPress(int fingerId) {
  for (Press& press : presses) {
    if (press.fingerId == fingerId) return &press;
  }
  return nullptr;
}

void UiSystem::OnInput(const Time& time) {
  (void)time;
  // Handlers may queue more pointers (a test, a tutorial); those wait for the next frame.
  routing.swap(queued);
  queued.clear();
  for (const UiPointer& pointer : routing) {
    switch (pointer.phase) {
      case UiPointerPhase::Down:
        RouteDown(pointer);
        break;
      case UiPointerPhase::Held:
        RouteHeld(pointer);
        break;
      case UiPointerPhase::Up:
        RouteUp(pointer);
        break;
    }
  }
  routing.clear();
}

void UiSystem::RouteDown(const UiPointer& pointer) {
  // A finger that went down twice without lifting (a lost up event) starts over.
  if (Press* stale = FindPress(pointer.fingerId)) {
    if (UiRect* old = stale->target.Get(); old && old->button) old->button->pressed = false;
    std::erase_if(presses, [&](const Press& press) { return press.fingerId == pointer.fingerId; });
  }
  UiRect* target = PressTarget(pointer.position);
  if (!target) return;
  // Recorded even when the target has no usable button, because its pointerUp handlers are owed
  // the matching lift.
  presses.push_back({pointer.fingerId, Ref<UiRect>(target)});
  if (Button* button = target->button; button && button->IsActiveAndEnabled() && button->IsInteractable()) {
    button->pressed = true;
    button->pointerInside = true;
  }
  target->pointerDown.Invoke(pointer);
}

void UiSystem::RouteHeld(const UiPointer& pointer) {
  Press* press = FindPress(pointer.fingerId);
  if (!press) return;
  UiRect* target = press->target.Get();
  if (!target || !target->button || !target->button->pressed) return;
  // Test against the button at rest: judged at its pressed (smaller) size, a finger on the
  // edge would flicker in and out every frame.
  Button& button = *target->button;
  button.pointerInside = false;
  // Being within the rectangle is not enough: another target in front of the button also counts as
  // outside.
  const bool inside = PressTarget(pointer.position) == target;
  button.pointerInside = inside;
}

void UiSystem::RouteUp(const UiPointer& pointer) {
  Press* press = FindPress(pointer.fingerId);
  if (!press) return;
  // Copied because the erase below invalidates press. Erasing before any handler runs means the
  // finger is already free by then.
  const Ref<UiRect> target = press->target;
  std::erase_if(presses, [&](const Press& entry) { return entry.fingerId == pointer.fingerId; });
  UiRect* rect = target.Get();
  if (!rect) return;

  bool clicks = false;
  if (Button* button = rect->button) {
    // Read before pressed is cleared; clearing it also lets the second PressTarget below judge the
    // button unpressed.
    clicks = button->pressed && button->IsActiveAndEnabled() && button->IsInteractable();
    button->pressed = false;
    button->pointerInside = false;
  }
  rect->pointerUp.Invoke(pointer);
  // The up handler may have hidden or destroyed the element; look again before clicking.
  if (!clicks || !target.IsValid()) return;
  if (PressTarget(pointer.position) != target.Get()) return;
  // Fetched and checked again, since the up handler may have disabled the button.
  if (Button* button = target->button; button && button->IsActiveAndEnabled() && button->IsInteractable()) {
    button->click.Invoke();
  }
}

}  // namespace sa
