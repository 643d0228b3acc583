#pragma once
#include <functional>
#include <optional>

#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Rect2.h"

namespace sa {

/// Where a canvas lives.
enum class CanvasMode {
  /// Covers the screen, sized by its scaler.
  ScreenSpace,
  /// A plane in the world (the object's local x–y plane, centred on the object), seen through a
  /// camera; for gauges and hints over characters.
  WorldSpace,
};

/// Maps a world point to a screen pixel (origin bottom-left, y up), or nothing when the point
/// cannot be seen (behind the camera). Provided by the camera owner.
using WorldToScreenFunction = std::function<std::optional<Vec2>(const Vec3& world)>;

/// Creation parameters of a canvas.
struct CanvasDef {
  CanvasMode mode = CanvasMode::ScreenSpace;  ///< where the canvas lives
  CanvasScaler scaler{};                      ///< ScreenSpace: how the canvas follows the screen size
  int sortOrder = 0;                ///< higher draws on top (world canvases always draw below screen ones)
  Vec2 worldSize{1000, 1000};       ///< WorldSpace: canvas size, canvas units
  float worldUnitsPerUnit = 0.01f;  ///< WorldSpace: world units per canvas unit (before the object's scale)
};

/// The root of an interface hierarchy. Put it on a root object; the objects below it with a
/// `UiRect` are laid out in its rectangle and drawn by the interface system. World canvases
/// draw first, then screen canvases, each group by sort order, ties in root order.
class Canvas final : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "Canvas";
  /// A canvas set up as `def` says.
  explicit Canvas(const CanvasDef& def = {});

  /// Designer fields: "mode" (0 ScreenSpace, 1 WorldSpace), "sortOrder", "referenceSize",
  /// "scaleMode" (0 MatchWidthOrHeight, 1 Letterbox), "match", "worldSize" and
  /// "worldUnitsPerUnit".
  static void DescribeFields(FieldList<Canvas>& fields) {
    fields.Add("mode", &Canvas::mode, 2)
        .Add("sortOrder", &Canvas::sortOrder)
        .AddAt<Vec2>("referenceSize", [](Canvas& canvas) -> Vec2& { return canvas.scaler.referenceSize; })
        .AddAt<CanvasScaleMode>(
            "scaleMode", [](Canvas& canvas) -> CanvasScaleMode& { return canvas.scaler.mode; }, 2)
        .AddAt<float>("match", [](Canvas& canvas) -> float& { return canvas.scaler.match; })
        .Add("worldSize", &Canvas::worldSize)
        .Add("worldUnitsPerUnit", &Canvas::worldUnitsPerUnit);
  }

  /// Where the canvas lives.
  CanvasMode Mode() const { return mode; }
  /// Moves the canvas to the screen or into the world.
  void SetMode(CanvasMode value) { mode = value; }
  /// ScreenSpace: how the canvas follows the screen size.
  const CanvasScaler& Scaler() const { return scaler; }
  /// Sets the scaling rule (applies from the next layout).
  void SetScaler(const CanvasScaler& value) { scaler = value; }
  /// Draw order among canvases of the same mode; higher draws on top.
  int SortOrder() const { return sortOrder; }
  /// Sets the sort order.
  void SetSortOrder(int value) { sortOrder = value; }
  /// WorldSpace: canvas size in canvas units.
  Vec2 WorldSize() const { return worldSize; }
  /// Sets the world canvas size in canvas units.
  void SetWorldSize(Vec2 size) { worldSize = size; }
  /// WorldSpace: world units per canvas unit.
  float WorldUnitsPerUnit() const { return worldUnitsPerUnit; }
  /// Sets the world units per canvas unit (positive).
  void SetWorldUnitsPerUnit(float value);
  /// WorldSpace: the camera's projection used to place elements on the screen. Without one a
  /// world canvas draws nothing and is never hit.
  void SetWorldToScreen(WorldToScreenFunction function) { worldToScreen = std::move(function); }
  /// True when a camera projection is set.
  bool HasWorldToScreen() const { return static_cast<bool>(worldToScreen); }

  /// The canvas rectangle in canvas units: (0, 0) to the scaled size for a screen canvas, centred
  /// on the object for a world canvas. As of the last `Refresh`.
  Rect2 CanvasRect() const;
  /// ScreenSpace: the mapping onto the screen as of the last `Refresh`.
  const CanvasMapping& Mapping() const { return mapping; }
  /// WorldSpace: a canvas point in world units (from the object's transform now).
  Vec3 CanvasToWorld(Vec2 canvasPoint) const;
  /// WorldSpace: the canvas point under a world point (projected along the canvas normal), for
  /// placing an element over something in the world; with centred anchors it is the anchored
  /// position.
  Vec2 WorldToCanvas(const Vec3& world) const;
  /// WorldSpace: a canvas point on the screen, using the placement of the last `Refresh`.
  std::optional<Vec2> ProjectCanvasPoint(Vec2 canvasPoint) const;

  /// Updates the mapping for a screen of `screenSize` pixels and the world placement; the
  /// interface system calls it before each layout.
  void Refresh(Vec2 screenSize);

  /// Checks that the canvas sits on a root object.
  void OnEnable() override;

 private:
  Mat4 CanvasToWorldMatrix() const;

  CanvasMode mode;
  CanvasScaler scaler;
  int sortOrder;
  Vec2 worldSize;
  float worldUnitsPerUnit;
  WorldToScreenFunction worldToScreen;
  CanvasMapping mapping;
  Mat4 canvasToWorld{1.0f};
};

}  // namespace sa
