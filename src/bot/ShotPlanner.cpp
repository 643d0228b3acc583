#include "bot/ShotPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

#include <glm/geometric.hpp>

#include "aiming/DrawCurveShotController.h"
#include "aiming/PlayerController.h"
#include "aiming/StrokeMapping.h"
#include "bot/FlightCheck.h"
#include "bot/GroundGrid.h"
#include "bot/MotionForecast.h"
#include "bot/ObstacleRules.h"
#include "bot/PathPlanner.h"
#include "bot/PropPlanner.h"
#include "core/Utility.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/PathCurve.h"
#include "stages/Interaction.h"
#include "targets/Enemy.h"
#include "ui/MainUiController.h"

namespace sa::bot {
namespace {

// From roomy to tight: the first path whose flight checks out is drawn. The room is meant for
// the plain bullet; a fatter shot keeps as much more as it is fatter.
const std::array<PathDef, 4> Profiles{
    PathDef{.clearance = 0.2f, .comfortClearance = 0.5f, .endClearance = 0.14f, .filletRadius = 0.6f},
    PathDef{.clearance = 0.17f, .comfortClearance = 0.3f, .endClearance = 0.14f, .filletRadius = 0.3f},
    PathDef{.clearance = 0.15f, .comfortClearance = 0.18f, .endClearance = 0.13f, .filletRadius = 0.12f},
    // The last resort, for a fat thrown blade in a narrow gap: a hair more than the flight check
    // asks for (its radius and 0.02), which the sampled flight then still has to prove.
    PathDef{.clearance = 0.135f, .comfortClearance = 0.14f, .endClearance = 0.125f, .filletRadius = 0.08f},
};

// Degrees the approach to the target is turned from the straight one, in the order tried.
constexpr std::array<float, 7> ApproachTurns{0, 35, -35, 70, -70, 110, -110};
// World units from the target of the waypoint that turns the approach.
constexpr float ApproachDistance = 1.2f;
// Leading a mover: the plans made at most, the change of arrival time that counts as settled, and
// the first guess of a stroke's drawing time, game seconds.
constexpr int LeadPasses = 3;
constexpr float LeadSettleSeconds = 0.03f;
constexpr float LeadGuessDrawSeconds = 0.25f;
// World units round a prop's origin within which a bullet is already in its trigger.
constexpr float PropReach = 0.3f;

PathDef Fattened(PathDef profile, float radius) {
  const float extra = std::max(0.0f, radius - ProjectileSize::BulletRadius);
  profile.clearance += extra;
  profile.comfortClearance += extra;
  profile.endClearance += extra;
  return profile;
}

}  // namespace

float ShotPlan::ArrivalSeconds() const { return launchSeconds + FlightCheck::SecondsAlong(flightLength); }

float ShotPlanner::SecondsToLaunch(const StrokePlan& stroke, const ShotContext& context) {
  float scaled = context.startTimeScale;
  // The HUD sets each frame's time scale from where the pointer was the frame before.
  Vec2 pointer = stroke.touchDown;
  for (const Vec2& move : stroke.moves) {
    if (!context.hudSlowsTime) {
      scaled += context.startTimeScale;
    } else {
      scaled += MainUiController::IsInDotRange(pointer - stroke.touchDown) ? Utility::directSlowTimeScale
                                                                           : Utility::slowTimeScale;
    }
    pointer = move;
  }
  return context.frameSeconds * scaled + context.fireDelay;
}

namespace {

// True when the shot meets `target`: aim support bends `flight` through its aim point (the stroke
// crossed it at the gun's height), or the ball of `radius` flying the path touches a collider of
// its own on the way (a rider seated low in a car). A target standing on another floor, or a load
// hanging overhead, is passed by.
bool ReachesTarget(PhysicsWorld& physics, const GameObject& target, const std::vector<Vec3>& flight,
                   float radius) {
  const Vec3 offset = target.GetComponent<Enemy>() ? DrawCurveShotController::TargetAimOffset
                                                   : DrawCurveShotController::PropAimOffset;
  const Vec3 aimPoint = target.GetTransform().Position() + offset;
  if (std::any_of(flight.begin(), flight.end(),
                  [&](const Vec3& point) { return glm::distance(point, aimPoint) < 1e-3f; }))
    return true;
  PathCurve curve;
  curve.Build(flight.front(), flight, PathType::CatmullRom, PlayerController::PathResolution);
  const int checks = std::max(1, static_cast<int>(std::ceil(curve.Length() / FlightCheck::CheckSpacing)));
  std::vector<Collider*> found;
  for (int i = 0; i <= checks; ++i) {
    physics.OverlapSphere(curve.PointAt(static_cast<float>(i) / static_cast<float>(checks)), radius, found);
    if (std::any_of(found.begin(), found.end(),
                    [&](const Collider* hit) { return &hit->GetGameObject() == &target; }))
      return true;
  }
  return false;
}

// Where a shot at a still `target` ends: a target's feet; for a prop, the middle of its own
// collider, which may stand off its origin (a button on a column's face).
Vec3 StandingAim(const GameObject& target) {
  if (!target.GetComponent<Interaction>() || target.GetComponent<Enemy>())
    return target.GetTransform().Position();
  for (const auto& component : target.Components()) {
    if (const auto* collider = dynamic_cast<const Collider*>(component.get()))
      return target.GetTransform().TransformPoint(collider->Center());
  }
  return target.GetTransform().Position();
}

// One plan with the flight ending at `aim` (across the ground; at the gun's height). A target
// that moves is checked by its lead instead of its aim point, which it reaches only later.
Result<ShotPlan> PlanTowards(PhysicsWorld& physics, const StrokeMapping& mapping, GameObject& target,
                             const Vec3& aim, bool moving, const StrokePlanner::InterfaceTest& overInterface,
                             const ShotPlannerDef& def, const ShotContext& context,
                             const ObstacleRules& rules) {
  const Vec3 gun = mapping.Gun();
  const Vec3 goal{aim.x, gun.y, aim.z};
  GroundGridDef survey;
  survey.min = Vec2(std::min(gun.x, goal.x), std::min(gun.z, goal.z)) - def.surveyMargin;
  survey.max = Vec2(std::max(gun.x, goal.x), std::max(gun.z, goal.z)) + def.surveyMargin;
  survey.height = gun.y;
  survey.slabHalfHeight = def.projectileRadius;
  const float span = std::max(survey.max.x - survey.min.x, survey.max.y - survey.min.y);
  if (span > def.maxSurveySpan + 2 * def.surveyMargin) {
    return Error{"bot: " + target.Path() + " is too far from the gun to plan a shot"};
  }
  survey.cellSize = std::max(def.minCellSize, span / static_cast<float>(def.maxCellsPerSide));
  const GroundGrid grid = GroundGrid::Survey(physics, survey, &rules);

  // The straight approach first; when its flight fails the check (often because the bullet
  // would fly on into a bystander behind the target), approaches from the sides through a
  // waypoint near the target.
  const Vec2 back = glm::length(Vec2(gun.x - goal.x, gun.z - goal.z)) > 1e-4f
                        ? glm::normalize(Vec2(gun.x - goal.x, gun.z - goal.z))
                        : Vec2(0, -1);
  Error last{"bot: no plan was tried"};
  for (const float turn : ApproachTurns) {
    std::vector<Vec3> waypoints{gun, goal};
    if (turn != 0) {
      const float c = std::cos(turn * math::DegToRad), s = std::sin(turn * math::DegToRad);
      const Vec2 side{back.x * c - back.y * s, back.x * s + back.y * c};
      waypoints.insert(waypoints.begin() + 1,
                       Vec3{goal.x + side.x * ApproachDistance, gun.y, goal.z + side.y * ApproachDistance});
    }
    for (const PathDef& roomForABullet : Profiles) {
      const PathDef profile = Fattened(roomForABullet, def.projectileRadius);
      Result<std::vector<Vec3>> path = PathPlanner::Plan(grid, waypoints, profile);
      if (!path) {
        last = path.GetError();
        continue;
      }
      Result<StrokePlan> stroke = StrokePlanner::Build(mapping, path.Value(), overInterface, def.stroke);
      if (!stroke) {
        last = stroke.GetError();
        continue;
      }
      std::vector<Vec3> flight = FlightCheck::PredictPath(physics, stroke.Value().samples);
      // A prop goes off as the bullet meets it, even where a wall it is mounted on then stops
      // the bullet: only the flight up to it has to be clear.
      std::span<const Vec3> checkedFlight(flight);
      if (const Vec3 propAim = target.GetTransform().Position() + DrawCurveShotController::PropAimOffset;
          !moving && target.GetComponent<Interaction>() && !target.GetComponent<Enemy>()) {
        const auto at = std::find_if(flight.begin(), flight.end(), [&](const Vec3& point) {
          return glm::distance(point, propAim) < 1e-3f;
        });
        // The bullet is in the prop's trigger before it reaches the aim point on the prop's origin.
        auto last = at;
        while (last != flight.begin() &&
               glm::distance(Vec2(last->x, last->z), Vec2(propAim.x, propAim.z)) < PropReach)
          --last;
        if (at != flight.end())
          checkedFlight =
              std::span<const Vec3>(flight.data(), static_cast<std::size_t>(last - flight.begin()) + 1);
      }
      if (Result<void> checked = FlightCheck::Verify(physics, checkedFlight, def.projectileRadius, &rules);
          !checked) {
        last = checked.GetError();
        continue;
      }
      if (!moving && !ReachesTarget(physics, target, flight, def.projectileRadius)) {
        last = Error{"bot: the flight does not meet " + target.Path() + " at the gun's height"};
        continue;
      }
      const float launch = ShotPlanner::SecondsToLaunch(stroke.Value(), context);
      if (context.world) {
        Result<void> clear =
            FlightCheck::VerifyMovers(physics, *context.world, flight, launch, def.projectileRadius);
        if (clear) {
          clear = PropPlanner::VerifyOnTheWay(physics, *context.world, flight, launch, def.projectileRadius,
                                              rules);
        }
        if (!clear) {
          last = clear.GetError();
          continue;
        }
      }
      ShotPlan plan;
      plan.target = &target;
      plan.stroke = std::move(stroke).Value();
      plan.flightLength = FlightCheck::FlightLength(flight);
      plan.flight = std::move(flight);
      plan.aim = goal;
      plan.launchSeconds = launch;
      return plan;
    }
  }
  return Error{last.message + " (shooting at " + target.Path() + ")"};
}

}  // namespace

StrokeMapping ShotPlanner::AtTouchDown(const StrokeMapping& mapping, const ShotContext& context) {
  if (!context.gun || !MotionForecast::IsMoving(*context.gun)) return mapping;
  const Vec3 moved =
      MotionForecast::CarriedOffset(*context.gun, context.frameSeconds * context.startTimeScale);
  render::CameraView view = mapping.View();
  view.position += moved;
  return StrokeMapping(view, context.drawDistance, mapping.Gun() + moved, mapping.TouchDown());
}

Result<ShotPlan> ShotPlanner::Plan(PhysicsWorld& physics, const StrokeMapping& planned, GameObject& target,
                                   const StrokePlanner::InterfaceTest& overInterface,
                                   const ShotPlannerDef& def, const ShotContext& context) {
  // From a moving car the stroke starts where the gun will be when the finger comes down.
  const StrokeMapping mapping = AtTouchDown(planned, context);
  std::optional<ObstacleRules> own;
  if (!context.rules && context.world) own.emplace(*context.world, &target);
  const ObstacleRules plain;
  const ObstacleRules& rules = context.rules ? *context.rules : own ? *own : plain;

  const bool moving = context.world && MotionForecast::IsMoving(target);
  if (!moving)
    return PlanTowards(physics, mapping, target, StandingAim(target), false, overInterface, def, context,
                       rules);
  // A first guess of the lead from the straight distance; each plan's own timing then refines it.
  const Vec3 now = target.GetTransform().Position();
  float lead =
      context.fireDelay + LeadGuessDrawSeconds +
      FlightCheck::SecondsAlong(glm::distance(Vec2(now.x, now.z), Vec2(mapping.Gun().x, mapping.Gun().z)));
  for (int pass = 0;; ++pass) {
    const Vec3 aim = MotionForecast::PositionAfter(target, lead);
    Result<ShotPlan> plan =
        PlanTowards(physics, mapping, target, aim, true, overInterface, def, context, rules);
    SA_RETURN_IF_ERROR(plan);
    const float arrival = plan.Value().ArrivalSeconds();
    const bool settled = std::abs(arrival - lead) < LeadSettleSeconds;
    if (settled || pass + 1 == LeadPasses) {
      const Vec3 then = MotionForecast::PositionAfter(target, arrival);
      const float miss = glm::distance(Vec2(then.x, then.z), Vec2(plan.Value().aim.x, plan.Value().aim.z));
      if (miss > def.leadTolerance) {
        return Error{"bot: " + target.Path() + " moves too much for the lead to settle; waiting"};
      }
      return plan;
    }
    lead = arrival;
  }
}

}  // namespace sa::bot
