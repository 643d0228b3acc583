#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Ref.h"
#include "stages/ElvatorController.h"

class EndEvent;

/// The exit the elevator end scripts share: run to the doors, open them, let the camera go, run
/// into the car, send it up; the stage completes on a timer beside it.
namespace ElevatorExit {

/// Seconds from the start of the exit to the cleared panel.
inline constexpr float CompleteSeconds = 2.5f;
/// Seconds each of the two runs lasts.
inline constexpr float RunSeconds = 1.5f;

/// Starts the exit of `script` with its elevator `elevator`: the agent runs to the world point
/// `doors`, then on to `inside`. A missing elevator is logged against the script's field and the
/// runs and the completion go ahead without it.
void Start(EndEvent& script, const sa::Ref<ElvatorController>& elevator, const sa::Vec3& doors,
           const sa::Vec3& inside);

}  // namespace ElevatorExit
