/*
 * Converts between pointer positions and flight points on the ground. The constructor fixes an
 * offset and a plane height from the touch-down point; ToWorld applies the offset going forward,
 * and ToPointer uses both to run the same steps backwards.
 */
#include "aiming/StrokeMapping.h"

#include "aiming/DrawCurveShotController.h"
#include "platform/render/ScreenMapping.h"

namespace {

// Halved as an integer, so an odd height drops its half: 1281 would give 640.
const float HalfHeight = static_cast<float>(static_cast<int>(sa::render::ScreenMapping::LogicalHeight) / 2);

}  // namespace

sa::Vec2 StrokeMapping::Enlarged(sa::Vec2 pointer) {
  return {pointer.x * DrawCurveShotController::StrokeScaleX,
          pointer.y * DrawCurveShotController::StrokeScaleY};
}

sa::Vec3 StrokeMapping::DrawPoint(const sa::render::CameraView& view, float distance,
                                  sa::Vec2 enlargedPointer) {
  return sa::render::ScreenToWorld(view, {enlargedPointer.x, enlargedPointer.y + HalfHeight, distance});
}

StrokeMapping::StrokeMapping(const sa::render::CameraView& view, float distance, const sa::Vec3& gun,
                             sa::Vec2 touchDown)
    : view(view), distance(distance), gun(gun), touchDown(touchDown) {
  const sa::Vec3 first = DrawPoint(view, distance, Enlarged(touchDown));
  // Makes a sample at the touch-down point land on the gun, since first + (gun - first) = gun.
  defaultHitPoint = gun - first;
  planeHeight = first.y;
}

sa::Vec3 StrokeMapping::OnGround(const sa::Vec3& drawPoint, float gunHeight) const {
  return {drawPoint.x + defaultHitPoint.x, gunHeight, drawPoint.z + defaultHitPoint.z};
}

sa::Vec3 StrokeMapping::ToWorld(sa::Vec2 pointer) const {
  return OnGround(DrawPoint(view, distance, Enlarged(pointer)), gun.y);
}

sa::Vec2 StrokeMapping::ToPointer(const sa::Vec3& world) const {
  // Every draw point lies on the plane `distance` in front of the camera; put the wanted point there.
  const sa::Vec3 drawPoint{world.x - defaultHitPoint.x, planeHeight, world.z - defaultHitPoint.z};
  const sa::Vec3 screen = sa::render::WorldToScreen(view, drawPoint);
  // Takes off the lift before the scale, the reverse of the forward order: pointer y 100 becomes
  // 175 + HalfHeight, and 175 / 1.75 gives 100 again.
  return {screen.x / DrawCurveShotController::StrokeScaleX,
          (screen.y - HalfHeight) / DrawCurveShotController::StrokeScaleY};
}

StrokeMapping StrokeMapping::TouchingDownAt(sa::Vec2 newTouchDown) const {
  return StrokeMapping(view, distance, gun, newTouchDown);
}
