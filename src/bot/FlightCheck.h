#pragma once
#include <span>
#include <vector>

#include "bot/ProjectileSize.h"
#include "platform/base/Math.h"
#include "platform/base/Result.h"

namespace sa {
class PhysicsWorld;
class World;
}  // namespace sa

namespace sa::bot {

class ObstacleRules;

/// Predicts and checks the flight a stroke will produce, before a finger draws it.
class FlightCheck {
 public:
  /// World units a flight keeps from walls and bystanders beyond the shot's radius.
  static constexpr float ClearanceMargin = 0.02f;
  /// Half the width of a bystander's body across the ground, world units.
  static constexpr float BodyRadius = 0.3f;
  /// World units kept from a moving bystander's forecast place beyond its body and the shot.
  static constexpr float MoverMargin = 0.35f;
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
                             float radius = ProjectileSize::BulletRadius,
                             const ObstacleRules* rules = nullptr);
  /// Checks the shot along `path` against the bystanders of `world` that move: where each will
  /// be (`MotionForecast`) when the bullet passes, the bullet launched `launchSeconds` of game
  /// time from now and flying at the agent's bullet speed, along the path and then straight on
  /// until a wall stops it. A body counts `BodyRadius` wide, with `MoverMargin` more for the
  /// forecast's slack.
  static Result<void> VerifyMovers(PhysicsWorld& physics, const World& world, std::span<const Vec3> path,
                                   float launchSeconds, float radius = ProjectileSize::BulletRadius);
  /// Game seconds the bullet takes from its launch to `along` world units down its flight.
  static float SecondsAlong(float along);
  /// Length of the Catmull-Rom flight through `path`, world units.
  static float FlightLength(std::span<const Vec3> path);
};

}  // namespace sa::bot
