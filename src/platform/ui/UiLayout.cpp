/*
 * Turns anchors, pivots, rotations and scales into rectangles and affine maps, from an element's
 * own units up to screen pixels. ComputeFrame climbs from an element to the root canvas, then
 * comes back down, feeding each placed rectangle and accumulated map into the next Place and
 * LocalToParent. LocalToScreen finishes the chain, using the canvas mapping in screen space and a
 * projection otherwise.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <array>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace sa {
namespace {

Affine2 LocalToParentOf(const UiRect& rect, const UiPlacement& placement) {
  const Transform& transform = rect.GetTransform();
  Vec2 scale(transform.LocalScale());
  // The button's feedback scale multiplies the transform's, so children of a pressed button scale
  // with it.
  if (const Button* button = rect.GetButton()) scale *= button->CurrentScale();
  return UiLayout::LocalToParent(placement, transform.LocalRotation(), scale);
}

}  // namespace

UiPlacement UiLayout::Place(const UiAnchoring& anchoring, const Rect2& parentRect) {
  const Vec2 parentSize = parentRect.Size();
  const Vec2 low = parentRect.min + anchoring.anchorMin * parentSize;
  const Vec2 high = parentRect.min + anchoring.anchorMax * parentSize;
  const Vec2 size = (high - low) + anchoring.sizeDelta;
  UiPlacement placement;
  placement.anchorReference = low + (high - low) * anchoring.pivot;
  placement.pivotPosition = placement.anchorReference + anchoring.anchoredPosition;
  // On one axis, a parent from 0 to 400, anchors 0.25 and 0.75, size delta -20, pivot 0.5 and
  // position 10 give size 180, the pivot at 210 and a local rectangle from -90 to 90.
  placement.rect = {-anchoring.pivot * size, (Vec2(1, 1) - anchoring.pivot) * size};
  return placement;
}

Affine2 UiLayout::LocalToParent(const UiPlacement& placement, const Quat& rotation, Vec2 scale) {
  Affine2 map;
  map.origin = placement.pivotPosition;
  if (rotation == Quat(1, 0, 0, 0)) {
    map.axisX = {scale.x, 0};
    map.axisY = {0, scale.y};
    return map;
  }
  // Seen on the canvas plane a tilt about x or y foreshortens or mirrors the element, which is
  // what flip and card-turn effects expect.
  const Vec3 x = rotation * Vec3(1, 0, 0);
  const Vec3 y = rotation * Vec3(0, 1, 0);
  // Dropping z is the projection: a 60 degree turn about y leaves an x of 0.5, half the width, and
  // 180 degrees gives -1, a mirror image.
  map.axisX = Vec2(x.x, x.y) * scale.x;
  map.axisY = Vec2(y.x, y.y) * scale.y;
  return map;
}

bool UiLayout::LocalToScreen(const Canvas& canvas, const Affine2& localToCanvas, const Rect2& localRect,
                             Affine2& localToScreen) {
  if (canvas.Mode() == CanvasMode::ScreenSpace) {
    const CanvasMapping& mapping = canvas.Mapping();
    const Affine2 canvasToScreen{{mapping.scaleFactor, 0}, {0, mapping.scaleFactor}, mapping.offset};
    localToScreen = canvasToScreen * localToCanvas;
    return true;
  }
  // Project the pivot and one step along each local axis; a step of half the element keeps
  // the linearisation honest over the element's own extent.
  const Vec2 step(std::max(localRect.Width() * 0.5f, 1.0f), std::max(localRect.Height() * 0.5f, 1.0f));
  const auto origin = canvas.ProjectCanvasPoint(localToCanvas.Apply({0, 0}));
  const auto alongX = canvas.ProjectCanvasPoint(localToCanvas.Apply({step.x, 0}));
  const auto alongY = canvas.ProjectCanvasPoint(localToCanvas.Apply({0, step.y}));
  if (!origin || !alongX || !alongY) return false;
  localToScreen.origin = *origin;
  // Dividing by the step gives pixels per local unit: a step of 100 that covers 50 pixels yields
  // 0.5.
  localToScreen.axisX = (*alongX - *origin) / step.x;
  localToScreen.axisY = (*alongY - *origin) / step.y;
  return true;
}

bool UiLayout::ComputeFrame(const UiRect& rect, UiFrame& frame) {
  // Interface hierarchies are shallow; a deeper chain is not under a canvas the layout reaches.
  constexpr std::size_t MaxDepth = 64;
  std::array<const UiRect*, MaxDepth> chain{};
  std::size_t depth = 0;
  const GameObject* at = &rect.GetGameObject();
  const Canvas* canvas = nullptr;
  while (at) {
    if (!at->Parent()) {
      // Only the parentless root may supply the canvas, and the root itself is not added to the
      // chain.
      canvas = at->GetComponent<Canvas>();
      break;
    }
    const UiRect* link = at->GetComponent<UiRect>();
    if (!link || depth == MaxDepth) return false;
    chain[depth++] = link;
    at = at->Parent();
  }
  if (!canvas || depth == 0) return false;

  Rect2 parentRect = canvas->CanvasRect();
  Affine2 parentToCanvas = Affine2::Identity();
  // The chain was filled from the element upwards, so it is walked backwards, outermost first;
  // index 0 is the requested element.
  for (std::size_t i = depth; i-- > 0;) {
    const UiRect& link = *chain[i];
    const UiPlacement placement = Place(link.Anchoring(), parentRect);
    const Affine2 localToCanvas = parentToCanvas * LocalToParentOf(link, placement);
    if (i == 0) {
      frame.placement = placement;
      frame.parentToCanvas = parentToCanvas;
      frame.localToCanvas = localToCanvas;
      frame.canvas = canvas;
      // The frame is already partly filled if a projection fails here, so its contents count only
      // when the result is true.
      return LocalToScreen(*canvas, localToCanvas, placement.rect, frame.localToScreen) &&
             LocalToScreen(*canvas, parentToCanvas, parentRect, frame.parentToScreen);
    }
    parentRect = placement.rect;
    parentToCanvas = localToCanvas;
  }
  return false;
}

}  // namespace sa
