#pragma once
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/scene/Component.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Rect2.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPointer.h"

namespace sa {

class Button;
class Canvas;
class UiGraphic;

/// Creation parameters of an interface rectangle.
struct UiRectDef {
  Vec2 anchorMin{0.5f, 0.5f};   ///< fraction of the parent's rectangle, in [0, 1]
  Vec2 anchorMax{0.5f, 0.5f};   ///< fraction of the parent's rectangle, in [0, 1]
  Vec2 pivot{0.5f, 0.5f};       ///< fraction of the own rectangle
  Vec2 anchoredPosition{0, 0};  ///< parent units
  Vec2 sizeDelta{100, 100};     ///< parent units
  float alpha = 1;              ///< group alpha, multiplied into everything below, in [0, 1]
  bool raycastTarget = false;   ///< hit by ray casts (a button turns it on)
  bool blocksRaycasts = true;   ///< false: nothing in this subtree is hit by ray casts
};

/// The interface rectangle of an object under a canvas: anchors, pivot, anchored position and
/// size delta place it in its parent's rectangle; the object's Transform adds local rotation and
/// scale (its local position is not used). Every interface object carries one, added before
/// any element (image, text, button). Children draw over their parent, later siblings over
/// earlier ones. A disabled UiRect hides its subtree.
class UiRect final : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "UiRect";
  /// A rectangle placed as `def` says.
  explicit UiRect(const UiRectDef& def = {});

  /// Designer fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta",
  /// "alpha", "raycastTarget" and "blocksRaycasts", as in `UiRectDef`. Rotation and scale are
  /// the object's own "rotation" and "scale".
  static void DescribeFields(FieldList<UiRect>& fields) {
    fields.AddAt<Vec2>("anchorMin", [](UiRect& rect) -> Vec2& { return rect.anchoring.anchorMin; })
        .AddAt<Vec2>("anchorMax", [](UiRect& rect) -> Vec2& { return rect.anchoring.anchorMax; })
        .AddAt<Vec2>("pivot", [](UiRect& rect) -> Vec2& { return rect.anchoring.pivot; })
        .AddAt<Vec2>("anchoredPosition",
                     [](UiRect& rect) -> Vec2& { return rect.anchoring.anchoredPosition; })
        .AddAt<Vec2>("sizeDelta", [](UiRect& rect) -> Vec2& { return rect.anchoring.sizeDelta; })
        .Add("alpha", &UiRect::alpha)
        .Add("raycastTarget", &UiRect::raycastTarget)
        .Add("blocksRaycasts", &UiRect::blocksRaycasts);
  }

  /// Lower-left anchor, a fraction of the parent's rectangle.
  Vec2 AnchorMin() const { return anchoring.anchorMin; }
  /// Upper-right anchor, a fraction of the parent's rectangle.
  Vec2 AnchorMax() const { return anchoring.anchorMax; }
  /// Sets the lower-left anchor.
  void SetAnchorMin(Vec2 anchor) { anchoring.anchorMin = anchor; }
  /// Sets the upper-right anchor.
  void SetAnchorMax(Vec2 anchor) { anchoring.anchorMax = anchor; }
  /// Sets both anchors.
  void SetAnchors(Vec2 min, Vec2 max);
  /// The point the rectangle is placed, rotated and scaled about, a fraction of its own size.
  Vec2 Pivot() const { return anchoring.pivot; }
  /// Sets the pivot.
  void SetPivot(Vec2 pivot) { anchoring.pivot = pivot; }
  /// Offset of the pivot from the anchor reference point, parent units (a tween property).
  Vec2 AnchoredPosition() const { return anchoring.anchoredPosition; }
  /// Sets the anchored position (parent units).
  void SetAnchoredPosition(Vec2 position) { anchoring.anchoredPosition = position; }
  /// Size minus the distance between the anchors, parent units (the size when the anchors meet).
  Vec2 SizeDelta() const { return anchoring.sizeDelta; }
  /// Sets the size delta (parent units).
  void SetSizeDelta(Vec2 size) { anchoring.sizeDelta = size; }
  /// All placement values at once.
  const UiAnchoring& Anchoring() const { return anchoring; }
  /// Sets all placement values at once.
  void SetAnchoring(const UiAnchoring& value) { anchoring = value; }
  /// The object's local scale (a tween property; only x and y affect the interface).
  Vec3 LocalScale() const;
  /// Sets the object's local scale.
  void SetLocalScale(const Vec3& scale);

  /// Group alpha in [0, 1], multiplied down the hierarchy (a tween property).
  float Alpha() const { return alpha; }
  /// Sets the group alpha, clamped to [0, 1].
  void SetAlpha(float value);
  /// True when ray casts hit this rectangle.
  bool IsRaycastTarget() const { return raycastTarget; }
  /// Makes the rectangle a ray-cast target or not.
  void SetRaycastTarget(bool value) { raycastTarget = value; }
  /// False when nothing in this subtree is hit by ray casts.
  bool BlocksRaycasts() const { return blocksRaycasts; }
  /// Lets ray casts reach this subtree or not.
  void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

  /// Called when a pointer goes down on this element (or on a descendant without a handler of
  /// its own).
  UiEvent<const UiPointer&>& OnPointerDown() { return pointerDown; }
  /// Called when the pointer that went down here goes up, wherever it is then.
  UiEvent<const UiPointer&>& OnPointerUp() { return pointerUp; }
  /// True when pointer events stop here: a button or a pointer handler is attached.
  bool HandlesPointer() const;

  /// The image or text drawn by this object, or nullptr.
  UiGraphic* Graphic() const { return graphic; }
  /// The button on this object, or nullptr.
  Button* GetButton() const { return button; }

  // Results of the last layout that reached this element (the interface system lays out every
  // frame before painting, and before each ray cast).

  /// Own rectangle in local units, pivot at the origin.
  const Rect2& LocalRect() const { return frame.placement.rect; }
  /// Rectangle in the parent's units, ignoring own rotation and scale.
  Rect2 RectInParent() const { return frame.placement.InParent(); }
  /// Local units → canvas units.
  const Affine2& LocalToCanvas() const { return frame.localToCanvas; }
  /// Local units → screen pixels.
  const Affine2& LocalToScreen() const { return frame.localToScreen; }
  /// Bounding box in canvas units.
  Rect2 CanvasBounds() const { return frame.localToCanvas.MapBounds(frame.placement.rect); }
  /// Bounding box in screen pixels.
  Rect2 ScreenBounds() const { return frame.localToScreen.MapBounds(frame.placement.rect); }
  /// Product of the group alphas from the canvas down to this element.
  float EffectiveAlpha() const { return effectiveAlpha; }
  /// The canvas it was laid out in.
  const Canvas* GetCanvas() const { return frame.canvas; }
  /// True when it could be placed on the screen (a world canvas may project it behind the camera).
  bool IsOnScreen() const { return onScreen; }
  /// True when `screenPoint` (pixels) falls inside the rectangle as last laid out.
  bool ContainsScreenPoint(Vec2 screenPoint) const;

  /// Converts a screen point to local units using the element's place right now; false when it
  /// is not under a canvas or is flattened to nothing.
  bool ScreenToLocal(Vec2 screenPoint, Vec2& local) const;
  /// The anchored position that would put the pivot on `screenPoint`, computed now; false when
  /// it is not under a canvas.
  bool ScreenToAnchoredPosition(Vec2 screenPoint, Vec2& anchoredPosition) const;

  /// Unlinks the elements on the object.
  void OnDestroy() override;

 private:
  friend class UiSystem;
  friend class UiGraphic;
  friend class Button;

  UiAnchoring anchoring;
  float alpha = 1;
  bool raycastTarget = false;
  bool blocksRaycasts = true;
  UiEvent<const UiPointer&> pointerDown;
  UiEvent<const UiPointer&> pointerUp;
  UiGraphic* graphic = nullptr;
  Button* button = nullptr;

  UiFrame frame;
  float effectiveAlpha = 1;
  bool hittable = true;  ///< no ancestor group stops ray casts
  bool onScreen = false;
};

}  // namespace sa
