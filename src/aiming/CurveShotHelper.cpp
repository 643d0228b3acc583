#include "aiming/CurveShotHelper.h"

#include "aiming/DrawCurveShotController.h"
#include "core/Utility.h"
#include "platform/ui/Slider.h"
#include "ui/MenuUiController.h"

void CurveShotHelper::Awake() {
  if (!SingletonInitialize()) return;
  // The draw-aim objects are stored hidden so the scene file stays readable in the editor view.
  sa::GameObject& self = GetGameObject();
  if (self.ChildCount() > DrawAimChild) self.Child(DrawAimChild).SetActive(true);
}

void CurveShotHelper::Start() {
  MenuUiController* menu = MenuUiController::Instance();
  if (sa::Slider* ink = menu ? menu->ink.Get() : nullptr) ink->GetGameObject().SetActive(true);
}

void CurveShotHelper::OnCurveShot(sa::Vec2 touchDown) {
  if (DrawCurveShotController* recorder = DrawCurveShotController::Instance())
    recorder->OnLineRenderer(touchDown);
}

void CurveShotHelper::FollowFinger(sa::Vec2 position) {
  if (DrawCurveShotController* recorder = DrawCurveShotController::Instance())
    recorder->FollowFinger(position);
}

const Stroke& CurveShotHelper::OffCurveShot() {
  static const Stroke none;
  // Every caller that ends aiming must also end its slow motion, so it is restored here, once.
  Utility::SetTimeScale(Utility::DefualtTimeScale);
  // Scenes without the draw-aim objects (menus, tools) still end aiming through here.
  DrawCurveShotController* recorder = DrawCurveShotController::Instance();
  return recorder ? recorder->OffLineRenderer() : none;
}

const std::vector<sa::Vec3>& CurveShotHelper::GetPoints() const {
  static const std::vector<sa::Vec3> none;
  const DrawCurveShotController* recorder = DrawCurveShotController::Instance();
  return recorder ? recorder->stroke.points : none;
}

bool CurveShotHelper::isRight() const {
  const DrawCurveShotController* recorder = DrawCurveShotController::Instance();
  return recorder && recorder->IsRight();
}

std::vector<sa::Vec3> CurveShotHelper::Curve(const sa::GameObject& startPoint, const sa::GameObject& endPoint,
                                             std::int32_t randomX) const {
  const sa::Vec3 control =
      (startPoint.GetTransform().Position() + endPoint.GetTransform().Position()) / 2.0f +
      sa::math::Right * static_cast<float>(randomX);
  std::vector<sa::Vec3> points;
  // NOTE: t accumulates in 32-bit floats; the rounding is what makes exactly 61 points and
  // stops one step short of the end.
  for (float t = 0; t <= 1; t += CurveStep) {
    const sa::Vec3 start = startPoint.GetTransform().Position();
    const sa::Vec3 end = endPoint.GetTransform().Position();
    points.push_back(sa::math::Lerp(sa::math::Lerp(start, control, t), sa::math::Lerp(control, end, t), t));
  }
  return points;
}
