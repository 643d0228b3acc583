#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "aiming/StrokeMapping.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/PathCurve.h"
#include "targets/Enemy.h"
#include "targets/People.h"

namespace sa::test {

/// An upright box obstacle on the ground, by its footprint: centre (x, z), size along x and z.
struct Footprint {
  Vec2 centre;
  Vec2 size;
  float height = 3;  ///< from the ground
};

/// A bare world for planning: walls, bystanders and targets as boxes with colliders, and the
/// recorder's rule for a drawing camera 20 units above the origin looking down with a 60°
/// lens, 10 units deep, the gun where the aiming rig puts it.
class PlanningWorld {
 public:
  static constexpr Vec3 Gun{0.2f, 1.2f, -3.7f};

  PlanningWorld() { log::SetEcho(false); }
  ~PlanningWorld() {
    engine.GetWorld().DestroyAll();
    log::SetEcho(true);
  }

  /// The recorder's rule with a touch-down at the screen's middle.
  static StrokeMapping Mapping() {
    render::CameraView view;
    view.position = {0, 20, 0};
    view.rotation = math::FromEuler({90, 0, 0});
    view.fieldOfView = 60;
    return StrokeMapping(view, 10, Gun, {540, 900});
  }

  GameObject& AddBox(const std::string& name, const Footprint& box, const std::string& tag = {}) {
    GameObject& object = engine.GetWorld().CreateObject(name);
    object.SetTag(tag);
    object.GetTransform().SetPosition({box.centre.x, 0, box.centre.y});
    object.AddComponent<BoxCollider>(
        BoxColliderDef{.center = {0, box.height / 2, 0}, .size = {box.size.x, box.height, box.size.y}});
    boxes.push_back({&object, box});
    return object;
  }
  GameObject& AddWall(const Footprint& box) {
    return AddBox("Wall" + std::to_string(boxes.size()), box, "Wall");
  }
  GameObject& AddBystander(Vec2 at) {
    GameObject& object = AddBox("Bystander" + std::to_string(boxes.size()), {at, {0.6f, 0.6f}, 2});
    object.AddComponent<People>();
    return object;
  }
  GameObject& AddTarget(Vec2 at) {
    GameObject& object = engine.GetWorld().CreateObject("Target");
    object.GetTransform().SetPosition({at.x, 0, at.y});
    object.AddComponent<BoxCollider>(
        BoxColliderDef{.center = {0, 1, 0}, .size = {0.6f, 2, 0.6f}, .isTrigger = true});
    object.AddComponent<Enemy>();
    return object;
  }

  /// Distance from `point` to the nearest wall or bystander box, world units (negative never).
  float DistanceToObstacles(const Vec3& point) const {
    float nearest = 1e9f;
    for (const auto& [object, box] : boxes) {
      const Vec3 centre{box.centre.x, box.height / 2, box.centre.y};
      const Vec3 half{box.size.x / 2, box.height / 2, box.size.y / 2};
      const Vec3 outside = glm::max(glm::abs(point - centre) - half, Vec3(0));
      nearest = std::min(nearest, glm::length(outside));
    }
    return nearest;
  }
  /// The least distance to the obstacles along the Catmull-Rom flight through `path` (the
  /// agent's flight: from its first point through all of them), sampled every centimetre.
  float FlightClearance(const std::vector<Vec3>& path) const {
    PathCurve curve;
    curve.Build(path.front(), path, PathType::CatmullRom, 10);
    const int samples = std::max(1, static_cast<int>(curve.Length() / 0.01f));
    float least = 1e9f;
    for (int i = 0; i <= samples; ++i) {
      least = std::min(
          least, DistanceToObstacles(curve.PointAt(static_cast<float>(i) / static_cast<float>(samples))));
    }
    return least;
  }

  Engine engine;
  std::vector<std::pair<GameObject*, Footprint>> boxes;
};

}  // namespace sa::test
