#pragma once
#include <vector>

#include "bot/ProjectileSize.h"
#include "bot/StrokePlanner.h"
#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/scene/Ref.h"

class StrokeMapping;
namespace sa {
class GameObject;
class PhysicsWorld;
class World;
}  // namespace sa

namespace sa::bot {

class ObstacleRules;

/// A shot ready to draw: the stroke and the flight it will record.
struct ShotPlan {
  Ref<GameObject> target;    ///< what the shot is for
  StrokePlan stroke;         ///< the finger's stroke
  std::vector<Vec3> flight;  ///< the flight path the recorder will hand the shot
  float flightLength = 0;    ///< world units along the Catmull-Rom flight
  Vec3 aim{0, 0, 0};         ///< where the flight ends: the target now, or where it will be then
  float launchSeconds = 0;   ///< game seconds from the plan to the bullet's launch
  /// Game seconds after the arrival that what the shot sets off takes to do its work (a load's
  /// fall, a chain of blasts); 0 for a shot at a target.
  float effectSeconds = 0;
  /// Game seconds from the plan to the bullet's arrival at the end of its path.
  float ArrivalSeconds() const;
};

/// Limits of the ground survey behind a plan and the shot it plans for; world units.
struct ShotPlannerDef {
  float projectileRadius = ProjectileSize::BulletRadius;  ///< radius of what the agent fires
  float surveyMargin = 3;     ///< ground surveyed around the gun and the target, for detours
  float maxSurveySpan = 30;   ///< a target farther than this cannot be planned for
  float minCellSize = 0.08f;  ///< the finest survey cell
  int maxCellsPerSide = 240;  ///< coarser cells over large regions, to bound the survey's cost
  StrokeDef stroke;           ///< how the stroke is drawn
  /// World units a led shot's end may miss where its moving target will be when it arrives.
  float leadTolerance = 0.3f;
};

/// What a plan needs to know of time and of the stage around it. Without a world nothing is
/// taken to move and the plain obstacle rules apply, as on a bare range.
struct ShotContext {
  const World* world = nullptr;          ///< movers are forecast in it; null: nothing moves
  const ObstacleRules* rules = nullptr;  ///< what is in the way; null: the rules for `world` and the target
  float frameSeconds = 1.0f / 60.0f;     ///< real seconds per frame the finger plays at
  float startTimeScale = 1;              ///< the time scale of the frame that plays the touch-down
  float fireDelay = 0.25f;               ///< game seconds from the release to the bullet's launch
  /// The HUD slows time while the finger is down (it has its range dot); without it the stroke
  /// is drawn at `startTimeScale`.
  bool hudSlowsTime = true;
  /// The agent's muzzle; when a moving platform carries it (a car), the stroke is laid from where
  /// the muzzle will be at the touch-down, a frame from the plan. Null: the gun stands still.
  const GameObject* gun = nullptr;
  float drawDistance = 10;  ///< the recorder's depth below its drawing camera, world units
};

/// Plans one shot at one target: surveys the ground between the gun and the target, plans a
/// path around walls and bystanders (roomy first, tighter when that fails), turns it into a
/// stroke and keeps the first whose predicted flight passes the flight check. A moving target is
/// led: the shot is aimed where it will be when the bullet arrives (the stroke's drawing in slow
/// motion, the agent's firing and the flight all take game time), once or twice over until the
/// aim and the arrival agree; and no flight is kept that a moving bystander will walk into.
class ShotPlanner {
 public:
  /// A shot at `target` drawn through `mapping` (the recorder's rule as it stands), checked
  /// against `physics`; `overInterface` says where a touch-down would land on the interface.
  static Result<ShotPlan> Plan(PhysicsWorld& physics, const StrokeMapping& mapping, GameObject& target,
                               const StrokePlanner::InterfaceTest& overInterface,
                               const ShotPlannerDef& def = {}, const ShotContext& context = {});
  /// Game seconds from the plan to the release of `stroke` and on to the bullet's launch: one
  /// frame at `context.startTimeScale` for the touch-down, then each frame at the time scale the
  /// HUD's range test sets for the pointer's place (slower away from the touch-down point; at
  /// the start's scale when the HUD does not slow time), then `context.fireDelay`.
  static float SecondsToLaunch(const StrokePlan& stroke, const ShotContext& context);
  /// `mapping` as the recorder will take it at the touch-down: moved with the gun when
  /// `context.gun` rides a moving platform (the recorder stands its drawing view over the gun
  /// then), unchanged otherwise.
  static StrokeMapping AtTouchDown(const StrokeMapping& mapping, const ShotContext& context);
};

}  // namespace sa::bot
