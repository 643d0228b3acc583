#include "aiming/DrawCurveShotController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "aiming/OutLineChanger.h"
#include "aiming/PlayerController.h"
#include "platform/base/Assert.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/CameraView.h"
#include "platform/render/ScreenMapping.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Slider.h"
#include "stages/Interaction.h"
#include "stages/WindowController.h"
#include "targets/Enemy.h"
#include "ui/MenuUiController.h"

namespace {

sa::Slider* InkGauge() {
  MenuUiController* menu = MenuUiController::Instance();
  return menu ? menu->ink.Get() : nullptr;
}

}  // namespace

void DrawCurveShotController::Awake() {
  SingletonInitialize();
  // Room for a long stroke up front, so drawing allocates nothing frame by frame.
  drawPoints.reserve(ReservedPoints);
  stroke.Reserve(ReservedPoints);
  aimSupportDic.reserve(ReservedExamined);
  outLineChangers.reserve(ReservedExamined);
  overlaps.reserve(ReservedExamined);
  if (sa::render::LineRenderer* line = lineRenderer.Get()) line->points.reserve(ReservedPoints);
}

void DrawCurveShotController::OnLineRenderer(sa::Vec2 touchDown) {
  isDrawOn = true;
  fingerPosition = touchDown;
  drawPoints.clear();
  stroke.Clear();
  if (sa::render::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(true);
  sa::RoutineScheduler& routines = sa::Engine::Current().Routines();
  // A lift and a new touch in one frame would otherwise leave the last stroke's routine
  // sampling alongside the new one, doubling every point.
  routines.Stop(drawRoutine);
  drawRoutine = routines.Start(*this, DrawLine(touchDown));
}

const Stroke& DrawCurveShotController::OffLineRenderer() {
  // Read as the finger lifts, where the agent's firing hand is chosen; no later move of the gun
  // can turn it.
  if (isDrawOn) stroke.isRight = IsRight();
  isDrawOn = false;
  if (sa::render::LineRenderer* line = lineRenderer.Get()) {
    line->SetEnabled(false);
    line->SetPositionCount(0);
  }
  amountInk = FullInk;
  aimSupportDic.clear();
  OutLineOFF();
  return stroke;
}

void DrawCurveShotController::OutLineOFF() {
  for (const sa::Ref<OutLineChanger>& changer : outLineChangers) {
    if (OutLineChanger* outlined = changer.Get()) outlined->SetOutLineValues(false);
  }
  outLineChangers.clear();
}

sa::Vec3 DrawCurveShotController::GetDrawPoint() {
  return StrokeMapping::DrawPoint(DrawingView(), distance, currFingerPosition);
}

sa::render::CameraView DrawCurveShotController::DrawingView() {
  sa::CameraLens* lens = cam.Get();
  SA_ASSERT(lens, "DrawCurveShotController: the drawing camera (cam) is not set");
  sa::Transform& transform = lens->GetTransform();
  const sa::Vec3 euler = transform.LocalEulerAngles();
  transform.SetLocalEulerAngles({90, euler.y, euler.z});
  sa::render::CameraView view;
  view.position = transform.Position();
  view.rotation = transform.Rotation();
  view.fieldOfView = lens->FieldOfView();
  view.nearPlane = lens->NearClip();
  view.farPlane = lens->FarClip();
  return view;
}

void DrawCurveShotController::AimSupport(const sa::Vec3& point) {
  sa::PhysicsWorld* physics = sa::PhysicsWorld::Of(GetWorld());
  if (!physics) return;
  AimSupportAt(*physics, point, aimSupportDic, overlaps, stroke.points, &outLineChangers);
}

void DrawCurveShotController::AimSupportAt(sa::PhysicsWorld& physics, const sa::Vec3& point,
                                           AimSupportExamined& examined, std::vector<sa::Collider*>& overlaps,
                                           std::vector<sa::Vec3>& path,
                                           std::vector<sa::Ref<OutLineChanger>>* outlined) {
  physics.OverlapBox(point, AimSupportHalfExtents, sa::Quat(1, 0, 0, 0), overlaps);
  for (sa::Collider* collider : overlaps) {
    sa::GameObject& object = collider->GetGameObject();
    // A stale entry (its object destroyed and the address reused) does not count as examined.
    const auto same = [&object](const auto& entry) { return entry.first == &object; };
    const auto found = std::find_if(examined.begin(), examined.end(), same);
    if (found != examined.end() && found->second.Get() == &object) continue;
    if (Enemy* enemy = object.GetComponent<Enemy>()) {
      path.push_back(enemy->GetTransform().Position() + TargetAimOffset);
      if (outlined) {
        // A dead body still bends the path, so a shot can pass through it, but is not highlighted.
        if (!enemy->isDie) enemy->SetOutLineValues(true);
        outlined->push_back(sa::Ref<OutLineChanger>(enemy));
      }
    } else if (Interaction* prop = object.GetComponent<Interaction>();
               prop && !dynamic_cast<WindowController*>(prop)) {
      path.push_back(prop->GetTransform().Position() + PropAimOffset);
      if (outlined) {
        prop->SetOutLineValues(true);
        outlined->push_back(sa::Ref<OutLineChanger>(prop));
      }
    }
    if (found != examined.end()) {
      found->second = sa::Ref<sa::GameObject>(&object);
    } else {
      examined.emplace_back(&object, sa::Ref<sa::GameObject>(&object));
    }
  }
}

bool DrawCurveShotController::IsRight() const {
  if (drawPoints.empty()) return false;
  // Measured along the stroke's own screen right, so a turned view still picks the side the
  // player drew toward.
  return glm::dot(drawPoints[drawPoints.size() / 3] - HitPointPosition(), strokeRight) > 0;
}

sa::render::CameraView DrawCurveShotController::StrokeView(const sa::Quat& mainViewRotation,
                                                           const sa::Vec3& gun, float distance,
                                                           const sa::CameraLens& lens) {
  // Screen up on the ground is the view's forward laid flat; a view looking straight down has
  // no such forward, and its screen up is the direction instead.
  sa::Vec3 ahead = mainViewRotation * sa::math::Forward;
  ahead.y = 0;
  if (glm::dot(ahead, ahead) < 1e-6f) {
    ahead = mainViewRotation * sa::math::Up;
    ahead.y = 0;
  }
  const float yaw = glm::dot(ahead, ahead) < 1e-6f ? 0.0f : std::atan2(ahead.x, ahead.z) * sa::math::RadToDeg;
  sa::render::CameraView view;
  // `distance` above the gun: the touch-down sample, taken `distance` below the camera, lies at
  // the gun's height, so the line starts at the gun however the agent is scaled.
  view.position = gun + sa::Vec3{0, distance, 0};
  view.rotation = glm::normalize(sa::math::FromEuler({90, yaw, 0}));
  view.fieldOfView = lens.FieldOfView();
  view.nearPlane = lens.NearClip();
  view.farPlane = lens.FarClip();
  return view;
}

sa::Quat DrawCurveShotController::MainViewRotation() {
  sa::Engine& engine = sa::Engine::Current();
  const sa::GameObject* main = engine.Cameras().MainCamera();
  if (!main) main = engine.GetWorld().FindWithTag("MainCamera");
  return main ? main->GetTransform().Rotation() : sa::Quat(1, 0, 0, 0);
}

sa::Result<StrokeMapping> DrawCurveShotController::MappingAt(sa::Vec2 touchDown) const {
  const sa::CameraLens* lens = cam.Get();
  if (!lens)
    return sa::Error{"aiming: the path recorder has no drawing camera (DrawCurveShotController.cam)"};
  const PlayerController* player = PlayerController::Instance();
  const sa::GameObject* muzzle = player ? player->hitPoint.Get() : nullptr;
  if (!muzzle) return sa::Error{"aiming: the agent has no muzzle point (PlayerController.hitPoint)"};
  const sa::Vec3 gun = muzzle->GetTransform().Position();
  // The camera is turned by this same rule at touch-down (`AimDrawingCamera`).
  return StrokeMapping(StrokeView(MainViewRotation(), gun, distance, *lens), distance, gun, touchDown);
}

void DrawCurveShotController::AimDrawingCamera() {
  sa::CameraLens* lens = cam.Get();
  SA_ASSERT(lens, "DrawCurveShotController: the drawing camera (cam) is not set");
  const sa::render::CameraView view = StrokeView(MainViewRotation(), HitPointPosition(), distance, *lens);
  sa::Transform& transform = lens->GetTransform();
  transform.SetPosition(view.position);
  transform.SetRotation(view.rotation);
  strokeRight = view.Right();
}

sa::Vec3 DrawCurveShotController::HitPointPosition() const {
  sa::GameObject* hitPoint = PlayerController::Require().hitPoint.Get();
  SA_ASSERT(hitPoint, "DrawCurveShotController: PlayerController.hitPoint is not set");
  return hitPoint->GetTransform().Position();
}

void DrawCurveShotController::RefillInk() {
  sa::Slider* gauge = InkGauge();
  if (!gauge) return;
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  // The tween can outlive the slider, so its callbacks hold a reference and check it on each call.
  sa::Ref<sa::Slider> ink(gauge);
  sa::TweenHandle fill =
      tweens
          .To(
              sa::TweenTarget::Of(*gauge), [ink] { return ink.Get() ? ink->Value() : 0.0f; },
              [ink](float value) {
                if (sa::Slider* slider = ink.Get()) slider->SetValue(value);
              },
              1.0f, InkRefillDuration)
          .SetEase(sa::Ease::OutQuad);
  tweens.CreateSequence().AppendInterval(InkRefillDelay).Append(fill);
}

sa::Routine DrawCurveShotController::DrawLine(sa::Vec2 touchDown) {
  // Turned once per stroke, at touch-down: a camera drifting mid-stroke must not bend the line.
  AimDrawingCamera();
  const StrokeMapping mapping(DrawingView(), distance, HitPointPosition(), touchDown);
  stroke.touchDown = touchDown;
  defaultHitPoint = mapping.DefaultHitPoint();
  // Only the drawn line starts at the gun; the flight path holds the samples alone.
  drawPoints.push_back({mapping.Gun().x, mapping.PlaneHeight(), mapping.Gun().z});
  currFingerPosition = touchDown;

  for (;;) {
    if (!isDrawOn) {
      RefillInk();
      co_return;
    }
    if (amountInk > 0) {
      const sa::Vec2 pointer = fingerPosition;
      const float moved = glm::distance(currFingerPosition, pointer);
      if (moved >= SampleThreshold) {
        amountInk -= (moved - SampleThreshold) * InkPerPixel;
        currFingerPosition = StrokeMapping::Enlarged(pointer);
        const sa::Vec3 sample = mapping.OnGround(GetDrawPoint(), HitPointPosition().y);
        drawPoints.push_back(sample);
        stroke.samples.push_back(pointer);
        stroke.points.push_back(sample);
        AimSupport(sample);
        if (sa::render::LineRenderer* line = lineRenderer.Get()) line->points = drawPoints;
        currFingerPosition = pointer;
      }
      if (sa::render::LineRenderer* line = lineRenderer.Get()) {
        line->startWidth = LineWidth;
        line->endWidth = std::min(LineWidth, std::max(amountInk, MinLineWidth));
      }
      if (sa::Slider* gauge = InkGauge()) gauge->SetValue(amountInk * 5);
    }
    co_await sa::WaitSeconds{SampleWait};
  }
}
