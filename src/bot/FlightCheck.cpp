/*
 * Rebuilds the flight a stroke would give the bullet and tests it for collisions. Samples become
 * path points with aim support added, and the path becomes a Catmull-Rom curve followed by a
 * straight run along its final tangent. One check tests that flight against the colliders where
 * they stand now, the other against the forecast places of walking people at the moment the bullet
 * passes. Both stop at the first problem and return it as an error naming the object. Nothing is
 * kept between calls, so results hold only for the scene as it was when asked.
 */
#include "bot/FlightCheck.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "aiming/Bullet.h"
#include "aiming/DrawCurveShotController.h"
#include "aiming/PlayerController.h"
#include "bot/MotionForecast.h"
#include "bot/ObstacleRules.h"
#include "core/Utility.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/tween/PathCurve.h"
#include "targets/People.h"

namespace sa::bot {
namespace {

// World units between looks along the straight flight after the path.
constexpr float StraightStep = 0.2f;

std::string Where(const Vec3& point) {
  return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ", " + std::to_string(point.z) +
         ")";
}

// Game seconds of a mover's forecast between two looks along the flight.
constexpr float MoverStep = 0.05f;
// World units of straight flight after the path that are checked against moving bystanders:
// beyond that a forecast says little.
constexpr float MoverStraightReach = 25;

// The first hard collider within `radius` of `point`, or nullptr.
const Collider* HardAt(PhysicsWorld& physics, const Vec3& point, float radius, std::vector<Collider*>& found,
                       const ObstacleRules& rules) {
  // `found` is scratch space lent by the caller; its contents mean nothing to the caller
  // afterwards.
  physics.OverlapSphere(point, radius, found);
  for (const Collider* collider : found) {
    if (rules.Classify(*collider) == ObstacleKind::Hard) return collider;
  }
  return nullptr;
}

// Looks at the tag of the collider's own object only, so a collider on an untagged child of a wall
// does not count.
bool IsWall(const Collider& collider) {
  const GameObject& object = collider.GetGameObject();
  return object.CompareTag("Wall") || object.CompareTag("AlphaWall");
}

// `path` must not be empty, since `front()` is read unconditionally; the public callers test for
// that first. Checking and measuring share this one curve, so lengths and positions agree.
PathCurve CurveOf(std::span<const Vec3> path) {
  PathCurve curve;
  // The agent puts the bullet on the first point and starts the path tween from there.
  curve.Build(path.front(), path, PathType::CatmullRom, PlayerController::PathResolution);
  return curve;
}

}  // namespace

// Order matters: each sample goes in before its aim points, and `examined` lives across the whole
// loop so that the rule sees one continuous stroke. No samples give an empty path, which both
// checks reject.
std::vector<Vec3> FlightCheck::PredictPath(PhysicsWorld& physics, std::span<const Vec3> samples) {
  std::vector<Vec3> path;
  DrawCurveShotController::AimSupportExamined examined;
  std::vector<Collider*> found;
  for (const Vec3& sample : samples) {
    path.push_back(sample);
    // The recorder's own rule, without the outlines a drawn stroke switches on.
    DrawCurveShotController::AimSupportAt(physics, sample, examined, found, path, nullptr);
  }
  return path;
}

Result<void> FlightCheck::Verify(PhysicsWorld& physics, std::span<const Vec3> path, float radius,
                                 const ObstacleRules* given) {
  if (path.empty()) return Error{"bot: the stroke records no flight path"};
  const ObstacleRules plain;
  const ObstacleRules& rules = given ? *given : plain;
  const float clearance = radius + ClearanceMargin;
  std::vector<Collider*> found;
  const PathCurve curve = CurveOf(path);
  const float length = curve.Length();
  // Rounding up keeps the spacing at or below `CheckSpacing`: a length of 0.1 gives 2.5, so 3
  // checks and four points, both ends included. The minimum of 1 avoids dividing by zero on a
  // curve without length.
  const int checks = std::max(1, static_cast<int>(std::ceil(length / CheckSpacing)));
  for (int i = 0; i <= checks; ++i) {
    const Vec3 point = curve.PointAt(static_cast<float>(i) / static_cast<float>(checks));
    if (const Collider* hit = HardAt(physics, point, clearance, found, rules)) {
      return Error{"bot: the flight passes " + hit->GetGameObject().Path() + " at " + Where(point)};
    }
  }

  // Once the path is over the bullet flies straight on, facing along the path's end.
  Vec3 heading{0, 0, 0};
  if (curve.SegmentCount() > 0) heading = curve.SegmentTangent(curve.SegmentCount() - 1, 1);
  // A path without direction has no straight flight to test, and normalizing a zero vector would
  // give NaN.
  if (glm::length(heading) < 1e-6f) return Ok();
  heading = glm::normalize(heading);
  const Vec3 end = path.back();
  for (float flown = StraightStep; flown <= Bullet::ForwardDistance; flown += StraightStep) {
    const Vec3 point = end + heading * flown;
    const Collider* hit = HardAt(physics, point, clearance, found, rules);
    if (!hit) continue;
    // A wall ends the bullet harmlessly here, whereas along the drawn path the same wall is an
    // error.
    if (IsWall(*hit)) return Ok();
    return Error{"bot: after the path the bullet would fly on into " + hit->GetGameObject().Path()};
  }
  return Ok();
}

float FlightCheck::SecondsAlong(float along) { return along / Utility::bulletSpeed; }

Result<void> FlightCheck::VerifyMovers(PhysicsWorld& physics, const World& world, std::span<const Vec3> path,
                                       float launchSeconds, float radius) {
  if (path.empty()) return Error{"bot: the stroke records no flight path"};
  std::vector<People*> bystanders;
  std::vector<const GameObject*> moving;
  for (std::size_t i = 0; i < world.RootCount(); ++i)
    world.Root(i).GetComponentsInChildren<People>(bystanders);
  for (const People* bystander : bystanders) {
    const GameObject& body = bystander->GetGameObject();
    if (bystander->IsActiveAndEnabled() && MotionForecast::IsMoving(body)) moving.push_back(&body);
  }
  if (moving.empty()) return Ok();
  // With a radius of 0.1 this is 0.3 + 0.1 + 0.35 = 0.75, compared across the ground only; height
  // is ignored.
  const float reach = BodyRadius + radius + MoverMargin;
  const auto clearAt = [&](const Vec3& point, float along) -> Result<void> {
    const float seconds = launchSeconds + SecondsAlong(along);
    for (const GameObject* body : moving) {
      const Vec3 there = MotionForecast::PositionAfter(*body, seconds);
      if (glm::distance(Vec2(there.x, there.z), Vec2(point.x, point.z)) >= reach) continue;
      return Error{"bot: " + body->Path() + " will walk into the flight at " + Where(point) + " in " +
                   std::to_string(seconds) + " s"};
    }
    return Ok();
  };

  const PathCurve curve = CurveOf(path);
  const float length = curve.Length();
  // Spacing follows the bullet's speed: at 20 units per second, looks are 1 unit apart.
  const float step = Utility::bulletSpeed * MoverStep;
  const int checks = std::max(1, static_cast<int>(std::ceil(length / step)));
  for (int i = 0; i <= checks; ++i) {
    const float fraction = static_cast<float>(i) / static_cast<float>(checks);
    SA_RETURN_IF_ERROR(clearAt(curve.PointAt(fraction), length * fraction));
  }
  Vec3 heading{0, 0, 0};
  if (curve.SegmentCount() > 0) heading = curve.SegmentTangent(curve.SegmentCount() - 1, 1);
  if (glm::length(heading) < 1e-6f) return Ok();
  heading = glm::normalize(heading);
  const Vec3 end = path.back();
  std::vector<Collider*> found;
  // Starts one step out because the loop above already tested the path's end.
  for (float flown = step; flown <= MoverStraightReach; flown += step) {
    const Vec3 point = end + heading * flown;
    physics.OverlapSphere(point, radius, found);
    // The wall test comes before the bystander test, so people walking behind the wall cannot
    // reject the shot.
    if (std::any_of(found.begin(), found.end(), [](const Collider* hit) { return IsWall(*hit); }))
      return Ok();
    SA_RETURN_IF_ERROR(clearAt(point, length + flown));
  }
  return Ok();
}

float FlightCheck::FlightLength(std::span<const Vec3> path) {
  if (path.empty()) return 0;
  return CurveOf(path).Length();
}

}  // namespace sa::bot
