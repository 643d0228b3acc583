#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "aiming/BulletController.h"
#include "aiming/DrawCurveShotController.h"
#include "aiming/PlayerController.h"
#include "aiming/Stroke.h"
#include "aiming/StrokeMapping.h"
#include "core/ObjectPoolingManager.h"
#include "core/StageManager.h"
#include "core/TargetManager.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/vcam/CameraLens.h"
#include "support/Frames.h"
#include "targets/TargetController.h"

namespace sa::test {
namespace {

/// Aiming on its own, built in code: the path recorder with its drawing camera, the agent with
/// its muzzle, two targets on the ground, the target registry and one pooled bullet. No
/// interface at all, no touch handler, no curve-shot hub, no animator: the stroke goes from the
/// recorder to the agent as a value, and the test plays the firing moment itself. The stage
/// flow is there but idle (no stage set up, its start handler held back), so a death runs no
/// kill script; the second target stays up, so the stage is not won.
class AimingAloneTest : public ::testing::Test {
 protected:
  static constexpr Vec3 Muzzle{0, 1.2f, 0.3f};
  static constexpr Vec3 TargetSpot{0, 0, 6};
  static constexpr Vec3 OtherTargetSpot{-4, 0, 6};
  static constexpr Vec2 TouchDown{540, 700};

  AimingAloneTest() {
    log::SetEcho(false);
    World& world = engine.GetWorld();
    world.CreateObject("Targets").AddComponent<TargetManager>();
    world.CreateObject(StageManager::TypeName).AddComponent<StageManager>().SetEnabled(false);
    BuildBulletPool(world);

    GameObject& agentObject = world.CreateObject("Agent");
    GameObject& muzzle = world.CreateObject("HitPoint", &agentObject);
    muzzle.GetTransform().SetLocalPosition(Muzzle);
    agent = &agentObject.AddComponent<PlayerController>();
    agent->hitPoint = &muzzle;

    GameObject& aim = world.CreateObject("DrawAim");
    GameObject& camera = world.CreateObject("DrawCamera", &aim);
    CameraLens& lens = camera.AddComponent<CameraLens>();
    lens.SetFieldOfView(60);
    recorder = &aim.AddComponent<DrawCurveShotController>();
    recorder->cam = &lens;

    target = &AddTarget(world, "Target", TargetSpot);
    AddTarget(world, "OtherTarget", OtherTargetSpot);
  }
  ~AimingAloneTest() override {
    engine.Tweens().KillAll();
    engine.GetWorld().DestroyAll();
    log::SetEcho(true);
  }

  void Frames(int count) { RunFrames(engine, count); }
  Vec3 Gun() const { return agent->hitPoint->GetTransform().Position(); }

  /// Draws a stroke the way a finger would: touches down, then one position per frame along
  /// straight runs through the pointer positions `through`, about `step` pixels apart.
  void DrawThrough(const std::vector<Vec2>& through, float step = 24) {
    recorder->OnLineRenderer(TouchDown);
    Vec2 at = TouchDown;
    for (const Vec2 next : through) {
      const int frames = std::max(1, static_cast<int>(glm::distance(at, next) / step));
      for (int i = 1; i <= frames; ++i) {
        recorder->FollowFinger(at + (next - at) * (static_cast<float>(i) / static_cast<float>(frames)));
        Frames(1);
      }
      at = next;
    }
  }

  Engine engine;
  PlayerController* agent = nullptr;
  DrawCurveShotController* recorder = nullptr;
  TargetController* target = nullptr;

 private:
  static TargetController& AddTarget(World& world, const char* name, const Vec3& spot) {
    GameObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(spot);
    object.AddComponent<Rigidbody>(RigidbodyDef{.mass = 70, .isKinematic = true, .useGravity = false});
    object.AddComponent<CapsuleCollider>(
        CapsuleColliderDef{.center = {0, 0.95f, 0}, .radius = 0.32f, .height = 1.9f, .isTrigger = true});
    return object.AddComponent<TargetController>();
  }
  static void BuildBulletPool(World& world) {
    GameObject& pools = world.CreateObject(ObjectPoolingManager::TypeName);
    pools.AddComponent<ObjectPoolingManager>();
    // The pool a template named "PlayerBullet_1" would build: a holder named after the pool,
    // holding one inactive copy of the same name.
    GameObject& holder = world.CreateObject("PlayerBullet", &pools);
    GameObject& bullet = world.CreateObject("PlayerBullet", &holder);
    bullet.SetActive(false);
    bullet.AddComponent<Rigidbody>(RigidbodyDef{.mass = 0.2f, .isKinematic = true, .useGravity = false});
    bullet.AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.1f, .isTrigger = true});
    bullet.AddComponent<BulletController>().power = 1500;
  }
};

TEST_F(AimingAloneTest, TheAgentFiresTheRecordedStrokeAndItsBulletFliesItIntoTheTarget) {
  // A stroke bent out to the right and back onto the target, planned through the recorder's own rule.
  Result<StrokeMapping> mapping = recorder->MappingAt(TouchDown);
  ASSERT_TRUE(mapping) << mapping.GetError().message;
  const Vec3 gun = mapping.Value().Gun();
  const Vec2 bend = mapping.Value().ToPointer({gun.x + 1.5f, gun.y, 3});
  const Vec2 onTarget = mapping.Value().ToPointer({TargetSpot.x, gun.y, TargetSpot.z});
  DrawThrough({bend, onTarget});

  const Stroke& ended = recorder->OffLineRenderer();
  ASSERT_GE(ended.points.size(), 10u);
  EXPECT_EQ(ended.touchDown, TouchDown);
  const Vec3 centre = TargetSpot + DrawCurveShotController::TargetAimOffset;
  EXPECT_EQ(ended.samples.size() + 1, ended.points.size()) << "one aim point added";
  EXPECT_EQ(std::count_if(ended.points.begin(), ended.points.end(),
                          [&centre](const Vec3& point) { return glm::distance(point, centre) < 1e-4f; }),
            1)
      << "aim support bent the path through the target's centre once";
  EXPECT_TRUE(ended.isRight) << "a third of the way along, the stroke is right of the gun";

  agent->FireAction(ended);
  EXPECT_EQ(agent->state, STATE::FIRE);
  const std::vector<Vec3> released = ended.points;
  // The next stroke starts before the firing moment: the agent flies the one it was handed.
  recorder->OnLineRenderer({100, 300});
  (void)recorder->OffLineRenderer();
  ASSERT_TRUE(recorder->stroke.points.empty());

  agent->Fire();
  EXPECT_EQ(agent->state, STATE::IDLE);
  ASSERT_EQ(agent->playerBullet.size(), 1u);
  GameObject& shot = *agent->playerBullet.front();
  EXPECT_LT(glm::distance(shot.GetTransform().Position(), released.front()), 1e-4f)
      << "the bullet leaves from the stroke's first point";

  std::vector<Vec3> flown{shot.GetTransform().Position()};
  for (int frame = 0; frame < 600 && !target->isDie; ++frame) {
    Frames(1);
    flown.push_back(shot.GetTransform().Position());
  }
  ASSERT_TRUE(target->isDie) << "the bullet never reached the target";
  EXPECT_EQ(target->life, 0);
  const TargetManager& registry = *TargetManager::Instance();
  EXPECT_EQ(registry.targetCount, 1) << "the other target's life is left";
  EXPECT_EQ(registry.dieCount, 1);
  EXPECT_EQ(registry.totalDieCount, 1);
  EXPECT_EQ(registry.lastDeadTarget.Get(), &target->GetGameObject());
  EXPECT_TRUE(shot.ActiveSelf()) << "a target does not stop the bullet";

  // The flight passed through every point of the stroke it reached before the kill: the path
  // is the released one, not the stroke drawn since.
  const auto nearest = [&flown](const Vec3& point) {
    float best = 1e9f;
    for (const Vec3& at : flown) best = std::min(best, glm::distance(at, point));
    return best;
  };
  int checked = 0;
  for (const Vec3& point : released) {
    if (glm::distance(Vec2(point.x, point.z), Vec2(TargetSpot.x, TargetSpot.z)) < 0.8f) continue;
    EXPECT_LT(nearest(point), 0.12f) << "(" << point.x << ", " << point.y << ", " << point.z << ")";
    ++checked;
  }
  EXPECT_GE(checked, 8);
}

}  // namespace
}  // namespace sa::test
