/*
 * Exercises the camera manager on the real rig: lens eases, shakes, the last-shot camera and the
 * victory sequence. Calls that set a value show it at once, so those checks follow without a
 * frame, while eases, shakes and delayed steps are checked after GameSeconds has moved game time
 * on. The manager kills the ease started last when a field of view is set, whichever camera that
 * ease drives, and several tests depend on this. Loops over cases share one rig, so each pass
 * first sets the values it relies on.
 */
#include <gtest/gtest.h>

#include <string>

#include "CameraFixture.h"
#include "core/Utility.h"

namespace sa::test {
namespace {

using Type = VirtualCameraType;

class VirtualCameraManagerTest : public CameraFixture {
 protected:
  float Gain() { return Camera(Type::Default).Noise().amplitudeGain; }
};

TEST_F(VirtualCameraManagerTest, RigGivesEveryTypeItsCameraAndTheMainCameraToTheBrain) {
  struct Case {
    Type type;
    const char* object;
  };
  for (const Case& c : {Case{Type::Default, "DefaultCamera"}, Case{Type::LastFire, "LastFireCamera"},
                        Case{Type::Victory, "VictoryCamera"}, Case{Type::CarEndCamera, "CarEndCamera"},
                        Case{Type::Boss, "BossCamera"}, Case{Type::StartCamera, "StartCamera"}}) {
    SCOPED_TRACE(c.object);
    ASSERT_NE(Cameras().GetCamera(c.type), nullptr);
    EXPECT_EQ(Camera(c.type).GetGameObject().Name(), c.object);
  }
  // The game writes these settings without testing for them.
  EXPECT_NE(Cameras().GetAim(Type::LastFire), nullptr);
  EXPECT_NE(Cameras().GetBody(Type::LastFire), nullptr);
  EXPECT_NE(Cameras().GetBody(Type::Default), nullptr);
  ASSERT_NE(engine.Cameras().MainCamera(), nullptr);
  EXPECT_TRUE(engine.Cameras().MainCamera()->CompareTag("MainCamera"));
  EXPECT_TRUE(logLines.Lines().empty()) << logLines.Lines().front();
}

TEST_F(VirtualCameraManagerTest, AMissingCameraIsReportedOnceAndItsOperationsDoNothing) {
  // The start camera is the last element, index 5, so removing the back leaves the other types at
  // their own index.
  Cameras().cameras.pop_back();
  Cameras().SetFieldOfView(Type::StartCamera, 50);
  Cameras().SetTarget(Type::StartCamera, player);
  EXPECT_EQ(Cameras().GetBody(Type::StartCamera), nullptr);
  // Three calls above met the missing camera, but one line is logged.
  ASSERT_EQ(logLines.Lines().size(), 1u);
  EXPECT_EQ(logLines.Lines()[0],
            "camera: /CameraRig: VirtualCameraManager.cameras: element 5 (StartCamera) is missing; give it a "
            "VirtualCamera");
}

TEST_F(VirtualCameraManagerTest, SetFieldOfViewKillsTheRunningEaseWhicheverCameraItAnimates) {
  struct Case {
    const char* name;
    Type eased;
    Type set;
  };
  for (const Case& c : {Case{"same camera", Type::Default, Type::Default},
                        Case{"other camera", Type::Victory, Type::Default}}) {
    SCOPED_TRACE(c.name);
    Cameras().SetFieldOfView(c.eased, 60);
    Cameras().SmoothFieldOfView(c.eased, 90, 1);
    GameSeconds(0.3);
    // Taken 0.3 s into a 1 s ease, so it lies strictly between 60 and 90. It is compared again
    // after a further second, by which time an ease still running would have reached 90.
    const float halfway = Fov(c.eased);
    EXPECT_GT(halfway, 60);
    EXPECT_LT(halfway, 90);
    // In the second case this sets the default camera while the victory camera is easing, and the
    // victory camera must still freeze at its halfway value.
    Cameras().SetFieldOfView(c.set, 46);
    GameSeconds(1);
    EXPECT_FLOAT_EQ(Fov(c.set), 46);
    if (c.eased != c.set) {
      EXPECT_FLOAT_EQ(Fov(c.eased), halfway);
    }
  }
}

TEST_F(VirtualCameraManagerTest, TwoEasesBothRunAndOnlyTheSecondIsKilled) {
  Cameras().SmoothFieldOfView(Type::Default, 70, 1);
  Cameras().SmoothFieldOfView(Type::Victory, 30, 1);
  GameSeconds(0.5);
  // Neither ease drives the last-shot camera. The call still stops the victory ease, which was
  // started last, while the default camera runs on to 70.
  Cameras().SetFieldOfView(Type::LastFire, 90);
  // No frame runs between the kill and this read, so this is the value at which the ease stopped.
  const float stopped = Fov(Type::Victory);
  GameSeconds(1);
  EXPECT_FLOAT_EQ(Fov(Type::Default), 70);
  EXPECT_FLOAT_EQ(Fov(Type::Victory), stopped);
  EXPECT_GT(stopped, 30);
  EXPECT_LT(stopped, 60);
  EXPECT_FLOAT_EQ(Fov(Type::LastFire), 90);
}

TEST_F(VirtualCameraManagerTest, TheEaseHandlerRunsOnCompletionOnly) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "completed");
    int calls = 0;
    // The handler keeps a pointer to a local of this pass, so the ease has to be over before the
    // pass ends: 0.1 s plus 0.5 s is well past its 0.3 s.
    int* counter = &calls;
    Cameras().SmoothFieldOfView(Type::Default, 55, 0.3f, [counter] { ++*counter; });
    GameSeconds(0.1);
    if (killed) Cameras().SetFieldOfView(Type::Default, 46);
    GameSeconds(0.5);
    EXPECT_EQ(calls, killed ? 0 : 1);
    EXPECT_FLOAT_EQ(Fov(Type::Default), killed ? 46 : 55);
  }
}

TEST_F(VirtualCameraManagerTest, AShortShakeEndsAtGainZero) {
  Cameras().CameraShake(Type::Default, 5, 0.1f, false, 0);
  EXPECT_FLOAT_EQ(Gain(), 5);
  GameSeconds(0.05);
  EXPECT_FLOAT_EQ(Gain(), 5);
  GameSeconds(0.1);
  EXPECT_FLOAT_EQ(Gain(), 0);
}

TEST_F(VirtualCameraManagerTest, StopDuringALoopingShakeLeavesTheGainAtZero) {
  // Gain 2 for 0.1 s, then a 0.1 s delay. At 0.15 s the shake is in its delay and the gain is 0;
  // at 0.25 s the second round, which starts at about 0.2 s, has it back at 2.
  Cameras().CameraShake(Type::Default, 2, 0.1f, true, 0.1f);
  GameSeconds(0.15);
  EXPECT_FLOAT_EQ(Gain(), 0);
  GameSeconds(0.1);
  EXPECT_FLOAT_EQ(Gain(), 2) << "the loop starts the shake again after its delay";
  Cameras().CameraShakeStop();
  EXPECT_FLOAT_EQ(Gain(), 0);
  GameSeconds(0.5);
  EXPECT_FLOAT_EQ(Gain(), 0);
}

TEST_F(VirtualCameraManagerTest, StopBeforeAnyShakeLeavesTheGainAlone) {
  // A gain that no shake has set must survive the stop, so 3 stays 3 instead of becoming 0.
  Camera(Type::Default).Noise().amplitudeGain = 3;
  Cameras().CameraShakeStop();
  EXPECT_FLOAT_EQ(Gain(), 3);
}

TEST_F(VirtualCameraManagerTest, TheLastShotCameraRidesTheBulletThenParksOnThePlayer) {
  GameObject& bullet = engine.GetWorld().CreateObject("Bullet");
  Cameras().LastFireAction(&bullet, 110);
  VirtualCamera& lastFire = Camera(Type::LastFire);
  EXPECT_EQ(lastFire.Follow().Get(), &bullet);
  EXPECT_EQ(lastFire.LookAt().Get(), &bullet);
  EXPECT_FLOAT_EQ(lastFire.FieldOfView(), 110);
  EXPECT_FLOAT_EQ(lastFire.GetTrackedAim()->trackedObjectOffset.y, 0);
  EXPECT_TRUE(Cameras().GetLastAction());

  // No frame runs after this call, so targets, lens and aim offset all have to change within it:
  // the offset goes from 0 on the bullet to 1.67 on the player.
  Cameras().EndLastFireAction();
  EXPECT_EQ(lastFire.Follow().Get(), player);
  EXPECT_EQ(lastFire.LookAt().Get(), player);
  EXPECT_FLOAT_EQ(lastFire.FieldOfView(), 60);
  EXPECT_FLOAT_EQ(lastFire.GetTrackedAim()->trackedObjectOffset.y, 1.67f);
  EXPECT_TRUE(Cameras().GetLastAction()) << "never cleared";
}

TEST_F(VirtualCameraManagerTest, PlayerCameraStopLeavesTheGameplayCameraWhereItIs) {
  Cameras().SetTarget(Type::Default, player);
  Cameras().SetLookAt(Type::Default, player);
  LeaveTitle();
  Frames(1);
  const Vec3 before = Camera(Type::Default).GetTransform().Position();
  Cameras().PlayerCameraStop();
  // A camera still following would move during the 30 frames after this jump, so the unchanged
  // position shows that it was released.
  player->GetTransform().SetPosition({0, 0, 20});
  Frames(30);
  EXPECT_EQ(Camera(Type::Default).Follow().Get(), nullptr);
  EXPECT_EQ(Camera(Type::Default).LookAt().Get(), nullptr);
  EXPECT_EQ(Camera(Type::Default).GetTransform().Position(), before);
}

TEST_F(VirtualCameraManagerTest, VictoryFramesTheLastKillAndPlaysUnlessPassIsOn) {
  struct Case {
    const char* name;
    bool prop;
    bool pass;
  };
  for (const Case& c : {Case{"target kill", false, false}, Case{"prop kill", true, false},
                        Case{"prop kill with pass", true, true}}) {
    SCOPED_TRACE(c.name);
    // The previous case leaves slow motion, a changed victory lens and perhaps a playing timeline
    // behind, so all three are reset before the next one.
    Utility::TimeReset();
    Cameras().SetFieldOfView(Type::Victory, 60);
    Timelines().StopAll();
    GameObject& enemy = engine.GetWorld().CreateObject("Enemy");
    GameObject& prop = engine.GetWorld().CreateObject("Drum");
    TargetManager& targets = *TargetManager::Instance();
    targets.lastDeadTarget = &enemy;
    // The dead enemy is set in all three cases, so a prop case also shows that the prop is framed
    // in preference to it. The empty reference clears the prop of an earlier pass.
    targets.interactionTarget = c.prop ? Ref<GameObject>(&prop) : Ref<GameObject>();
    GameController::Instance()->pass = c.pass;

    Cameras().PlayerVictory();
    GameObject* framed = c.prop ? &prop : &enemy;
    EXPECT_EQ(Camera(Type::LastFire).Follow().Get(), framed);
    EXPECT_EQ(Camera(Type::LastFire).LookAt().Get(), framed);
    // A prop kill slows time within the call. A target kill leaves the scale at 1 here and reaches
    // the slow value by the check 0.25 s later.
    EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), c.prop ? Utility::InteractionTimeScale : 1.0f);
    EXPECT_FLOAT_EQ(Fov(Type::Victory), c.prop ? 120 : 60);
    const Vec3 offset = Cameras().GetBody(Type::LastFire)->followOffset;
    EXPECT_EQ(offset, c.prop ? Vec3(0, 7, 5) : Vec3(0, 3, -2.5f));
    // The pass flag holds back the timeline alone; framing, lens and slow motion are the same as
    // for a prop kill without it.
    EXPECT_EQ(Timeline(CameraTimeLineType::Victory).IsPlaying(), !c.pass);
    GameSeconds(0.25);
    EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), Utility::InteractionTimeScale);
    // Eases still under way would otherwise write into the values the next case sets.
    engine.Tweens().KillAll();
  }
}

TEST_F(VirtualCameraManagerTest, APropVictoryOpensWideClosesInThenResetsTheVictoryLens) {
  GameObject& prop = engine.GetWorld().CreateObject("Drum");
  TargetManager::Instance()->interactionTarget = &prop;
  LeaveTitle();
  Cameras().PlayerVictory();
  EXPECT_FLOAT_EQ(Fov(Type::Victory), 120);
  Frames(1);
  EXPECT_EQ(Live(), &Camera(Type::Victory));
  // The checks fall at about 0.6, 1.25 and 2.05 s of game time: the lens is between 120 and 30,
  // then at 30, then back at 60.
  GameSeconds(0.6);
  EXPECT_LT(Fov(Type::Victory), 120);
  EXPECT_GT(Fov(Type::Victory), 30);
  GameSeconds(0.65);
  EXPECT_FLOAT_EQ(Fov(Type::Victory), 30);
  GameSeconds(0.8);
  EXPECT_FLOAT_EQ(Fov(Type::Victory), 60);
}

}  // namespace
}  // namespace sa::test
