#pragma once
#include <span>
#include <vector>

#include "bot/ProjectileSize.h"
#include "platform/base/Math.h"
#include "platform/base/Result.h"

namespace sa {
class PhysicsWorld;
}

namespace sa::bot {

/// Predicts and checks the flight a stroke will produce, before a finger draws it.
class FlightCheck {
 public:
  /// World units a flight keeps from walls and bystanders beyond the shot's radius.
  static constexpr float ClearanceMargin = 0.02f;
  /// World units between the flight's checked points.
  static constexpr float CheckSpacing = 0.04f;

  /// The flight path the path recorder will hand the shot for recorded samples `samples`, built
  /// by its own aim-support rule (`DrawCurveShotController::AimSupportAt`): each sample, then
  /// the aim points aim support adds there.
  static std::vector<Vec3> PredictPath(PhysicsWorld& physics, std::span<const Vec3> samples);
  /// Checks the shot along `path` as the agent fires it, a ball of `radius` world units: the
  /// Catmull-Rom flight from its first point through all of them keeps `radius` plus
  /// `ClearanceMargin` from walls and bystanders, and the straight flight after it meets a wall
  /// (or flies out) before any bystander.
  static Result<void> Verify(PhysicsWorld& physics, std::span<const Vec3> path,
                             float radius = ProjectileSize::BulletRadius);
  /// Length of the Catmull-Rom flight through `path`, world units.
  static float FlightLength(std::span<const Vec3> path);
};

}  // namespace sa::bot
