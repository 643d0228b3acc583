/*
 * Rides the agent in the bus while `rode` loops and `car`, if set, drives off.
 */
#include "stages/start/StartEvent31.h"

#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"
#include "stages/start/RoadSteps.h"
#include "stages/start/StartSteps.h"

void StartEvent31::OnSettingStage() {
  RoadSteps::Bus();
  RoadSteps::CarPose({0, 90, 0}, {1.09f, 1.5f, 10.77f});
  StartSteps::Fov(70);
}

void StartEvent31::OnEvent() {
  RoadSteps::Loop(*this, rode);
  if (CarMoveController* vehicle = car.Get()) vehicle->Setting();
}

void StartEvent31::RodeStop() { RoadSteps::Stop(rode); }

void StartEvent31::OnDisable() {
  RoadStartEvent::OnDisable();
  // Killing the tweens on the car's transform leaves it where it had got to, not back at its
  // start.
  if (CarMoveController* vehicle = car.Get())
    sa::Engine::Current().Tweens().KillTarget(vehicle->GetTransform());
}
