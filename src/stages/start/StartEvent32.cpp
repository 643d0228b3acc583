/*
 * Rides the agent in on the bus, then chains the jump off it through nested callbacks, each step
 * starting the next.
 */
#include "stages/start/StartEvent32.h"

#include "audio/AudioManager.h"
#include "stages/StageSteps.h"
#include "stages/start/RoadSteps.h"
#include "stages/start/StartSteps.h"

void StartEvent32::OnSettingStage() {
  RoadSteps::Bus();
  RoadSteps::CarPose({0, 90, 0}, {-4.72f, 1.5f, 7.78f});
  StartSteps::Fov(60);
}

void StartEvent32::OnEvent() {
  StageSteps::Drive({0.11f, 1.5f, 7.78f}, 6);
  // Counted from the start, alongside the drive, not from the bus's arrival.
  StageSteps::Wait(0.4f, [] {
    StageSteps::TurnBy(
        90,
        [] {
          StageSteps::JumpTo(Landing, [] {
            StageSteps::Wait(0.1f, [] {
              // Cancels the earlier turn of +90.
              StageSteps::TurnBy(-90, {}, 0.2f);
              // The bus's engine is an effect sound: it must not play on under the shooting.
              if (AudioManager* audio = AudioManager::Instance()) audio->AllStopEffectSound();
            });
            // Begins on landing, beside the 0.1 s wait and not after it.
            StartSteps::Fov(46, 0.4f);
          });
        },
        0.2f);
  });
}
