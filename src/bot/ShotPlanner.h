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
}  // namespace sa

namespace sa::bot {

/// A shot ready to draw: the stroke and the flight it will record.
struct ShotPlan {
  Ref<GameObject> target;    ///< what the shot is for
  StrokePlan stroke;         ///< the finger's stroke
  std::vector<Vec3> flight;  ///< the flight path the recorder will hand the shot
  float flightLength = 0;    ///< world units along the Catmull-Rom flight
};

/// Limits of the ground survey behind a plan and the shot it plans for; world units.
struct ShotPlannerDef {
  float projectileRadius = ProjectileSize::BulletRadius;  ///< radius of what the agent fires
  float surveyMargin = 3;     ///< ground surveyed around the gun and the target, for detours
  float maxSurveySpan = 30;   ///< a target farther than this cannot be planned for
  float minCellSize = 0.08f;  ///< the finest survey cell
  int maxCellsPerSide = 240;  ///< coarser cells over large regions, to bound the survey's cost
  StrokeDef stroke;           ///< how the stroke is drawn
};

/// Plans one shot at one target: surveys the ground between the gun and the target, plans a
/// path around walls and bystanders (roomy first, tighter when that fails), turns it into a
/// stroke and keeps the first whose predicted flight passes the flight check.
class ShotPlanner {
 public:
  /// A shot at `target` drawn through `mapping` (the recorder's rule as it stands), checked
  /// against `physics`; `overInterface` says where a touch-down would land on the interface.
  static Result<ShotPlan> Plan(PhysicsWorld& physics, const StrokeMapping& mapping, GameObject& target,
                               const StrokePlanner::InterfaceTest& overInterface,
                               const ShotPlannerDef& def = {});
};

}  // namespace sa::bot
