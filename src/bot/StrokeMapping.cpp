/*
 * Converts between pointer positions and world points at the gun's height, in both directions. A
 * pointer is scaled, lifted by half the screen height and unprojected at a fixed depth. The
 * constructor does this once for the touch-down and keeps the offset from that point to the gun,
 * which ToWorld adds and ToPointer takes away. Both results therefore hold only for the touch-down
 * the object was built with.
 */
#include "bot/StrokeMapping.h"

#include "aiming/DrawCurveShotController.h"
#include "aiming/PlayerController.h"
#include "platform/render/ScreenMapping.h"
#include "platform/scene/GameObject.h"
#include "platform/vcam/CameraLens.h"

namespace sa::bot {
namespace {

// The recorder lifts every point by half the logical screen height, halved in integers.
const float HalfHeight = static_cast<float>(static_cast<int>(render::ScreenMapping::LogicalHeight) / 2);

Vec2 Enlarged(Vec2 pointer) {
  return {pointer.x * DrawCurveShotController::StrokeScaleX,
          pointer.y * DrawCurveShotController::StrokeScaleY};
}

}  // namespace

StrokeMapping::StrokeMapping(const render::CameraView& pitchedView, float distance, const Vec3& gun,
                             Vec2 touchDown)
    : view(pitchedView), distance(distance), gun(gun), touchDown(touchDown) {
  const Vec3 first = DrawPoint(Enlarged(touchDown));
  // With the touch-down drawn at x = 2 and the gun at x = 5 the offset is 3, so a pointer drawn at
  // x = 4 maps to x = 7.
  defaultHitPoint = gun - first;
  planeHeight = first.y;
}

Result<StrokeMapping> StrokeMapping::OfRecorder(const DrawCurveShotController& recorder, Vec2 touchDown) {
  const CameraLens* lens = recorder.cam.Get();
  if (!lens) return Error{"bot: the path recorder has no drawing camera (DrawCurveShotController.cam)"};
  const PlayerController* player = PlayerController::Instance();
  const GameObject* muzzle = player ? player->hitPoint.Get() : nullptr;
  if (!muzzle) return Error{"bot: the agent has no muzzle point (PlayerController.hitPoint)"};
  const Vec3 gun = muzzle->GetTransform().Position();
  // The recorder turns its camera by this same rule at touch-down.
  const render::CameraView view = DrawCurveShotController::StrokeView(
      DrawCurveShotController::MainViewRotation(), gun, recorder.distance, *lens);
  return StrokeMapping(view, recorder.distance, gun, touchDown);
}

render::CameraView StrokeMapping::PitchedView(const CameraLens& lens) {
  const Transform& transform = lens.GetTransform();
  const Vec3 euler = transform.LocalEulerAngles();
  // Exactly what setting the local Euler angles stores: the normalised rotation.
  const Quat local = glm::normalize(math::FromEuler({90, euler.y, euler.z}));
  const Transform* parent = transform.Parent();
  render::CameraView pitched;
  pitched.position = transform.Position();
  // Only the local pitch was replaced, so a parent that tilts still tilts the resulting view.
  pitched.rotation = parent ? parent->Rotation() * local : local;
  pitched.fieldOfView = lens.FieldOfView();
  pitched.nearPlane = lens.NearClip();
  pitched.farPlane = lens.FarClip();
  return pitched;
}

Vec3 StrokeMapping::DrawPoint(Vec2 enlargedPointer) const {
  return render::ScreenToWorld(view, {enlargedPointer.x, enlargedPointer.y + HalfHeight, distance});
}

Vec3 StrokeMapping::ToWorld(Vec2 pointer) const {
  const Vec3 world = DrawPoint(Enlarged(pointer));
  return {world.x + defaultHitPoint.x, gun.y, world.z + defaultHitPoint.z};
}

// Undoes ToWorld in reverse order. The height of `world` is ignored, so points above one another
// give the same pointer.
Vec2 StrokeMapping::ToPointer(const Vec3& world) const {
  // Every draw point lies on the plane `distance` below the camera; put the wanted point there.
  const Vec3 drawPoint{world.x - defaultHitPoint.x, planeHeight, world.z - defaultHitPoint.z};
  const Vec3 screen = render::WorldToScreen(view, drawPoint);
  // The lift comes off before the division because it was added after scaling: with scale 2 and
  // lift 100, y = 50 became 200, and (200 - 100) / 2 is 50 again.
  return {screen.x / DrawCurveShotController::StrokeScaleX,
          (screen.y - HalfHeight) / DrawCurveShotController::StrokeScaleY};
}

StrokeMapping StrokeMapping::TouchingDownAt(Vec2 newTouchDown) const {
  // Goes through the constructor because the offset and the plane height must be worked out afresh
  // for the new touch-down.
  return StrokeMapping(view, distance, gun, newTouchDown);
}

}  // namespace sa::bot
