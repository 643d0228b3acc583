#pragma once
#include "platform/base/Math.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Rect2.h"

namespace sa {

class Canvas;
class UiRect;

/// The anchoring of an interface rectangle inside its parent's rectangle. Anchors and pivot are
/// fractions of the parent's and of its own size (0 at the left/bottom, 1 at the right/top).
struct UiAnchoring {
  Vec2 anchorMin{0.5f, 0.5f};   ///< lower-left anchor
  Vec2 anchorMax{0.5f, 0.5f};   ///< upper-right anchor
  Vec2 pivot{0.5f, 0.5f};       ///< placement, rotation and scale centre
  Vec2 anchoredPosition{0, 0};  ///< pivot offset from the anchor reference point, parent units
  Vec2 sizeDelta{100, 100};     ///< size minus the distance between the anchors, parent units
};

/// Result of placing one rectangle in its parent (before its own rotation and scale).
struct UiPlacement {
  Rect2 rect;                  ///< own local units, pivot at the origin
  Vec2 pivotPosition{0, 0};    ///< where the pivot sits, parent units
  Vec2 anchorReference{0, 0};  ///< where the pivot sits when anchoredPosition is zero, parent units

  /// The rectangle in parent units, ignoring rotation and scale.
  Rect2 InParent() const { return rect.Translated(pivotPosition); }
};

/// Where an element is, in every space the interface uses.
struct UiFrame {
  UiPlacement placement;
  Affine2 localToCanvas;           ///< own local units → canvas units
  Affine2 parentToCanvas;          ///< parent's local units → canvas units
  Affine2 localToScreen;           ///< own local units → screen pixels (linearised for world canvases)
  Affine2 parentToScreen;          ///< parent's local units → screen pixels
  const Canvas* canvas = nullptr;  ///< the canvas it lies in
};

/// The rectangle arithmetic of the interface, shared by the layout pass and by conversions
/// that need an element's place right now.
class UiLayout {
 public:
  /// Places `anchoring` inside `parentRect` (parent units).
  static UiPlacement Place(const UiAnchoring& anchoring, const Rect2& parentRect);
  /// Local units → parent units: translation to the pivot, then `rotation` (its projection on
  /// the canvas plane) and the x and y of `scale`.
  static Affine2 LocalToParent(const UiPlacement& placement, const Quat& rotation, Vec2 scale);
  /// Local units → screen pixels for an element of `canvas` whose local units map to canvas units
  /// by `localToCanvas`. For a world-space canvas the projection is linearised at the element;
  /// false when it cannot be projected (no camera function, or behind the camera).
  static bool LocalToScreen(const Canvas& canvas, const Affine2& localToCanvas, const Rect2& localRect,
                            Affine2& localToScreen);
  /// Computes `rect`'s frame now by walking up to its canvas (using the canvas's last mapping);
  /// false when it is not under a root canvas through interface rectangles only.
  static bool ComputeFrame(const UiRect& rect, UiFrame& frame);
};

}  // namespace sa
