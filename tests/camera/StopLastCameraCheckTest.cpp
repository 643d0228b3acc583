#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "aiming/BulletController.h"
#include "camera/StopLastCameraCheck.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "targets/Enemy.h"

namespace sa::test {
namespace {

using Kind = CameraTimeLineType;

/// A target with nothing but the shootable state the check reads.
class PlainTarget : public Enemy {
 public:
  static void DescribeFields(FieldList<PlainTarget>&) {}
};

/// A target 5 units ahead with its check as a trigger child, and the agent's bullet, a
/// kinematic trigger ball that a test moves through the check, during a last shot (the
/// last-shot cut-scene playing, the game waiting in `End`).
class StopLastCameraCheckTest : public CameraFixture {
 protected:
  StopLastCameraCheckTest() {
    World& world = engine.GetWorld();
    GameObject& body = world.CreateObject("Target");
    body.GetTransform().SetPosition(TargetSpot);
    target = &body.AddComponent<PlainTarget>();
    GameObject& checkObject = world.CreateObject("StopLastCameraCheck", &body);
    checkObject.AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.6f, .isTrigger = true});
    check = &checkObject.AddComponent<StopLastCameraCheck>();

    bullet = &world.CreateObject("Bullet");
    bullet->GetTransform().SetPosition({0, 1, 0});
    bullet->AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true, .useGravity = false});
    bullet->AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.1f, .isTrigger = true});
    bullet->AddComponent<BulletController>();
    Frames(1);

    Timelines().Play(Kind::LastFire);
    GameController::Instance()->state = PlayerState::End;
  }

  /// Flies `mover` to the target's centre over a few frames and lets it stay there for a few
  /// more, so physics steps (0.02 s) see it arrive whatever the frame time.
  void FlyIntoTheCheck(GameObject& mover) {
    for (int step = 1; step <= 5; ++step) {
      mover.GetTransform().SetPosition(Vec3{0, 1, 0} + (TargetSpot - Vec3{0, 1, 0}) * (step / 5.0f));
      Frames(1);
    }
    Frames(3);
  }

  static constexpr Vec3 TargetSpot{0, 1, 5};
  PlainTarget* target = nullptr;
  StopLastCameraCheck* check = nullptr;
  GameObject* bullet = nullptr;
};

TEST_F(StopLastCameraCheckTest, ABulletReachingALivingTargetEndsTheLastShotAndGivesPlayBack) {
  FlyIntoTheCheck(*bullet);
  EXPECT_EQ(GameController::Instance()->state, PlayerState::Game);
  EXPECT_FALSE(Timeline(Kind::LastFire).IsPlaying());
  EXPECT_EQ(check->bullet.Get(), bullet->GetComponent<BulletController>());
}

TEST_F(StopLastCameraCheckTest, ABulletReachingADeadTargetChangesNothing) {
  target->isDie = true;
  FlyIntoTheCheck(*bullet);
  EXPECT_EQ(GameController::Instance()->state, PlayerState::End);
  EXPECT_TRUE(Timeline(Kind::LastFire).IsPlaying());
}

TEST_F(StopLastCameraCheckTest, SomethingElseThanABulletChangesNothing) {
  GameObject& stray = engine.GetWorld().CreateObject("Stray");
  stray.GetTransform().SetPosition({0, 1, 0});
  stray.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true, .useGravity = false});
  stray.AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.1f, .isTrigger = true});
  FlyIntoTheCheck(stray);
  EXPECT_EQ(GameController::Instance()->state, PlayerState::End);
  EXPECT_TRUE(Timeline(Kind::LastFire).IsPlaying());
  EXPECT_FALSE(check->bullet);
}

TEST_F(StopLastCameraCheckTest, AnOpenPanelKeepsTheGameAndTheCutScene) {
  GameController::Instance()->state = PlayerState::Ui;
  FlyIntoTheCheck(*bullet);
  EXPECT_EQ(GameController::Instance()->state, PlayerState::Ui) << "the failed panel keeps the game";
  EXPECT_TRUE(Timeline(Kind::LastFire).IsPlaying());
}

TEST_F(StopLastCameraCheckTest, OnlyTheLastShotCutSceneStopsWhateverPlayedLast) {
  Timelines().Play(Kind::Window);
  FlyIntoTheCheck(*bullet);
  EXPECT_FALSE(Timeline(Kind::LastFire).IsPlaying());
  EXPECT_TRUE(Timeline(Kind::Window).IsPlaying()) << "the check names its cut-scene; it is not Stop()";
}

TEST_F(StopLastCameraCheckTest, ACheckOutsideATargetSaysWhereItIs) {
  check->GetGameObject().SetParent(nullptr, true);
  FlyIntoTheCheck(*bullet);
  EXPECT_EQ(GameController::Instance()->state, PlayerState::End);
  EXPECT_TRUE(
      logLines.Contains("camera: /StopLastCameraCheck: StopLastCameraCheck: the parent holds no Enemy; put "
                        "the check under a target"));
}

}  // namespace
}  // namespace sa::test
