#pragma once
#include "platform/base/Math.h"

/// The steps only the start scripts take: the agent's starting poses and the Default camera's
/// opening field of view. Every one of them is immediate or fire-and-forget, so a set-up that
/// runs them again leaves the same pose.
namespace StartSteps {

/// Seconds the opening field of view eases over unless a script says otherwise.
inline constexpr float FovSeconds = 0.3f;

/// The agent's world position, local Euler angles (degrees) and local scale, at once.
void FootPose(const sa::Vec3& position, const sa::Vec3& angles, const sa::Vec3& scale);
/// The agent's local position and local Euler angles (degrees), at once; its scale is left alone.
void LocalPose(const sa::Vec3& position, const sa::Vec3& angles);
/// Eases the Default camera's field of view to `value` degrees over `seconds` of game time.
void Fov(float value, float seconds = FovSeconds);

}  // namespace StartSteps
