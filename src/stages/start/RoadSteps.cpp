#include "stages/start/RoadSteps.h"

#include "aiming/PlayerCarController.h"
#include "aiming/PlayerController.h"
#include "core/GameTypes.h"
#include "core/Utility.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"
#include "stages/ScriptMessages.h"

namespace RoadSteps {
namespace {

void Scroll(sa::Component& script, const sa::Ref<sa::GameObject>& road, float end, int loops) {
  sa::GameObject* strip = road.Get();
  if (!strip) {
    ScriptMessages::FieldError(script, &road, "the road to scroll is not set");
    return;
  }
  sa::Engine::Current()
      .Tweens()
      .LocalMoveX(strip->GetTransform(), end, Utility::roadSpeed)
      .SetSpeedBased()
      .SetEase(sa::Ease::Linear)
      .SetLoops(loops, sa::LoopType::Restart);
}

}  // namespace

void BoardCar() {
  PlayerController::Instance()->GetGameObject().SetParent(&PlayerCarController::Instance()->GetGameObject(),
                                                          true);
}

void PlaceCar(const sa::Vec3& position) {
  PlayerCarController::Instance()->GetTransform().SetPosition(position);
}

void CarPose(const sa::Vec3& angles, const sa::Vec3& carPosition) {
  BoardCar();
  PlayerController::Instance()->GetTransform().SetLocalEulerAngles(angles);
  PlaceCar(carPosition);
  PlayerCarController::Instance()->PlayerRide();
}

void Bus() { PlayerCarController::Instance()->ChangeCar(CarType::Bus); }

void Loop(sa::Component& script, const sa::Ref<sa::GameObject>& road) { Scroll(script, road, LoopEnd, -1); }

void Once(sa::Component& script, const sa::Ref<sa::GameObject>& road) { Scroll(script, road, OnceEnd, 1); }

void Stop(const sa::Ref<sa::GameObject>& road) {
  if (sa::GameObject* strip = road.Get()) sa::Engine::Current().Tweens().KillTarget(strip->GetTransform());
}

void Reset(const sa::Ref<sa::GameObject>& road) {
  sa::GameObject* strip = road.Get();
  if (!strip) return;
  sa::Engine::Current().Tweens().KillTarget(strip->GetTransform());
  strip->GetTransform().SetLocalPosition({0, 0, 0});
}

}  // namespace RoadSteps
