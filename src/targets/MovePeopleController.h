#pragma once
#include <vector>

#include "core/GameTypes.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "targets/Mover.h"
#include "targets/MoverPath.h"
#include "targets/People.h"

/// A bystander that moves: to a spot once (or over and over from a respawn point), out and back
/// for ever, or round a path. Shooting it also stops any camera cut-scene and the agent's own
/// movement, since the failure must hold the picture where it is.
class MovePeopleController : public People, public Mover {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "MovePeopleController";

  RunType type = RunType::Direct;     ///< how it moves
  sa::Vec3 position{0, 0, 0};         ///< goal of `Direct` and `YOYO`, in the parent's space
  std::vector<sa::Vec3> path;         ///< the points of `Path` and `Path2`, in the parent's space
  float speed = 0;                    ///< units per second
  bool isAuto = true;                 ///< starts moving when enabled (else a script calls `Move`)
  bool isRespawn = false;             ///< a `Direct` walker starts over from `resapwnPosition`
  sa::Vec3 resapwnPosition{0, 0, 0};  ///< where a respawning walker reappears, parent's space

  /// Declares the designer fields. Content names `type` "runType": "type" names the component.
  static void DescribeFields(sa::FieldList<MovePeopleController>& fields) {
    DescribePeopleFields(fields);
    fields.Add("runType", &MovePeopleController::type, 4)
        .Add("position", &MovePeopleController::position)
        .Add("path", &MovePeopleController::path)
        .Add("speed", &MovePeopleController::speed)
        .Add("isAuto", &MovePeopleController::isAuto)
        .Add("isRespawn", &MovePeopleController::isRespawn)
        .Add("resapwnPosition", &MovePeopleController::resapwnPosition);
  }

  /// As every bystander, then `Move()` when `isAuto`.
  void OnEnable() override;
  /// Animator back to its defaults, its walk stopped, then the bystander's reset.
  void OnDisable() override;
  /// Stops its walk, the agent's movement and every camera cut-scene, then dies as any bystander.
  void Death() override;

  /// Sets "Run" and starts moving as `type` says (any earlier walk stopped first).
  void Move();
  /// Design-time: the current local position becomes `position`.
  void GetPoint() { position = GetTransform().LocalPosition(); }

  /// Where it will be (world space) `seconds` of game time from now: along its walk as the
  /// tween plays it, round its loop or respawn after respawn; where it is when it does not move.
  /// Assumes its parent holds still.
  sa::Vec3 PositionAfter(float seconds) const override;
  /// True while a walk moves it.
  bool IsMoving() const override { return walk.IsMoving(); }

 private:
  /// One walk to `position`; on arrival it stops, or starts over from the respawn point.
  void WalkDirect();
  void OnArrival();
  /// Kills every tween on it and forgets the walk.
  void StopMoving();

  MoverPath walk;
};
