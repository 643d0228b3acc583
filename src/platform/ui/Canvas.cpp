/*
 * Places a canvas on the screen or in the world and converts points between canvas units and world
 * or screen positions. Refresh updates one cached placement according to the mode: the scaler's
 * mapping or the world matrix. ProjectCanvasPoint uses the cached matrix, while CanvasToWorld and
 * WorldToCanvas rebuild it from the transform on each call.
 */
#include "platform/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/Assert.h"
#include "platform/scene/GameObject.h"

namespace sa {

Canvas::Canvas(const CanvasDef& def)
    : mode(def.mode),
      scaler(def.scaler),
      sortOrder(def.sortOrder),
      worldSize(def.worldSize),
      worldUnitsPerUnit(def.worldUnitsPerUnit) {
  SA_ASSERT(def.worldUnitsPerUnit > 0, "ui: Canvas.worldUnitsPerUnit must be positive");
  // Gives a screen canvas a size before the first Refresh, as if the surface were exactly the
  // reference size.
  mapping = scaler.Map(scaler.referenceSize);
}

void Canvas::SetWorldUnitsPerUnit(float value) {
  SA_ASSERT(value > 0, "ui: " + ObjectPath() + ": Canvas.worldUnitsPerUnit must be positive");
  worldUnitsPerUnit = value;
}

void Canvas::OnEnable() {
  SA_ASSERT(GetGameObject().Parent() == nullptr,
            "ui: " + ObjectPath() +
                ": a Canvas must sit on a root object; put the canvas at the root and the elements below it");
}

Rect2 Canvas::CanvasRect() const {
  if (mode == CanvasMode::WorldSpace) return {-worldSize * 0.5f, worldSize * 0.5f};
  return {{0, 0}, mapping.canvasSize};
}

Mat4 Canvas::CanvasToWorldMatrix() const {
  // The scale is applied before the object's transform: at 0.01, a canvas 1000 units wide spans 10
  // units in the object's local space.
  return glm::scale(GetTransform().LocalToWorld(), Vec3(worldUnitsPerUnit, worldUnitsPerUnit, 1));
}

Vec3 Canvas::CanvasToWorld(Vec2 canvasPoint) const {
  return Vec3(CanvasToWorldMatrix() * Vec4(canvasPoint, 0, 1));
}

Vec2 Canvas::WorldToCanvas(const Vec3& world) const {
  const Vec4 local = glm::inverse(CanvasToWorldMatrix()) * Vec4(world, 1);
  return {local.x, local.y};
}

std::optional<Vec2> Canvas::ProjectCanvasPoint(Vec2 canvasPoint) const {
  if (!worldToScreen) return std::nullopt;
  return worldToScreen(Vec3(canvasToWorld * Vec4(canvasPoint, 0, 1)));
}

void Canvas::Refresh(Vec2 screenSize) {
  if (mode == CanvasMode::ScreenSpace) {
    mapping = scaler.Map(screenSize);
  } else {
    canvasToWorld = CanvasToWorldMatrix();
  }
}

}  // namespace sa
