/*
 * Checks how a target that runs along a path moves, arrives, is stopped by its full gauge, dies in
 * a car and starts over after a retry. Each test plays a stage by name, looks its actors up by
 * scene path, lets time pass by frames or game seconds and then reads their state. The expected
 * places are speed times elapsed time at 60 frames a second, so a wait added early in a test
 * shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MoversFixture.h"
#include "aiming/PlayerController.h"
#include "targets/CarController.h"
#include "targets/RunTargetController.h"

namespace sa::test {
namespace {

using RunTargetTest = MoversFixture;

// The one-way run is 4 units, from x = -2 to x = 2, and takes 2 s at 2 units a second. The runner
// is therefore still on its way at the 0.5 s check and long since there when the 10 s patrol loop
// ends.
TEST_F(RunTargetTest, AOneWayRunnerArrivesTurnsToTheAgentAndStopsWhileALoopingOneNeverStops) {
  Play("Runners");
  auto& runner = At<RunTargetController>("Group1/OneWay");
  auto& patrol = At<RunTargetController>("Group1/Patrol");
  EXPECT_TRUE(runner.animator->IsTriggerSet("Fire")) << "the runner starts its run";

  const Vec3 before = runner.GetTransform().Position();
  GameSeconds(0.5);
  EXPECT_NEAR(runner.GetTransform().Position().x - before.x, 1.0f, 0.02f) << "2 units a second";
  EXPECT_GT(runner.GetTransform().Forward().x, 0.99f) << "facing along its run";
  EXPECT_FALSE(runner.animator->IsTriggerSet("StopRun"));

  // The patrol walks 8 units a loop at 4 a second; watch it for five loops.
  float nearest = 10, farthest = -10;
  // Latched over the frames, so that StopRun seen set in a single one of them is enough to fail
  // the check.
  bool patrolStopped = false;
  for (int frame = 0; frame < 600; ++frame) {
    Frames(1);
    const float x = patrol.GetTransform().Position().x;
    nearest = std::min(nearest, x);
    farthest = std::max(farthest, x);
    patrolStopped = patrolStopped || patrol.animator->IsTriggerSet("StopRun");
  }
  EXPECT_FALSE(patrolStopped) << "a looping target never arrives";
  EXPECT_TRUE(patrol.IsWalking());
  EXPECT_NEAR(farthest, 2, 0.1f) << "out to its spot";
  EXPECT_NEAR(nearest, -2, 0.1f) << "and back to where it stood";

  EXPECT_TRUE(runner.animator->IsTriggerSet("StopRun")) << "the one-way runner arrived";
  EXPECT_FALSE(runner.IsWalking());
  const Vec3 at = runner.GetTransform().Position();
  EXPECT_NEAR(Flat(at, {2, 0, 6}), 0, 1e-3f);
  // This direction keeps any height difference while the runner turns level, so the 0.999 bound,
  // about 2.6 degrees, needs the two to stand at nearly the same height.
  const Vec3 toAgent = glm::normalize(PlayerController::Instance()->GetTransform().Position() - at);
  EXPECT_GT(glm::dot(runner.GetTransform().Forward(), toAgent), 0.999f) << "it turned to face the agent";
  EXPECT_NEAR(runner.GetTransform().Forward().y, 0, 1e-4f) << "about its vertical axis only";
}

TEST_F(RunTargetTest, AGaugeFillingMidRunStopsTheRunnerWhereItStandsAndItFiresFromThere) {
  Play("HastyRunner");
  auto& runner = At<RunTargetController>("Group1/Hasty");
  ASSERT_TRUE(runner.gauge);
  // Its gauge fills from 0.94 at 0.03 a second: 2 s into a run of 8 units at 1 a second.
  GameSeconds(1.5);
  EXPECT_TRUE(runner.IsWalking());
  // The run starts at x = -4, so 1.5 s at 1 unit a second ends at -2.5.
  EXPECT_NEAR(runner.GetTransform().Position().x, -2.5f, 0.1f);

  // About 0.5 s, or 30 frames, is left until the gauge is full; the cap of 60 ends the loop if the
  // run is not stopped.
  int frames = 0;
  while (runner.IsWalking() && frames++ < 60) Frames(1);
  EXPECT_FLOAT_EQ(runner.gauge->Value(), 1.0f);
  EXPECT_FALSE(runner.IsWalking()) << "the full gauge stopped the run";
  const Vec3 stopped = runner.GetTransform().Position();
  EXPECT_NEAR(stopped.x, -2, 0.05f) << "where it stood when the gauge filled";
  EXPECT_FALSE(runner.animator->GetBool("DontWalk")) << "a runner never sets DontWalk";

  // The firing animation launches the shot; it leaves from the runner, without a pistol sound.
  frames = 0;
  while (InUse("MonsterBullet") == 0 && frames++ < 120) Frames(1);
  ASSERT_EQ(InUse("MonsterBullet"), 1) << "it fired";
  GameObject* shot = nullptr;
  // Copies may include idle ones, so the active copy is picked. The assertion above guards the
  // dereference below, as shot stays null when none is active.
  for (GameObject* copy : Copies("MonsterBullet")) shot = copy->ActiveSelf() ? copy : shot;
  EXPECT_LT(Flat(shot->GetTransform().Position(), stopped), 0.2f) << "from where it stands";
  const std::vector<std::string> sounds = SoundsPlaying();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Pistol"), 0) << "a walking target's shot is silent";
  GameSeconds(1);
  EXPECT_NEAR(Flat(runner.GetTransform().Position(), stopped), 0, 1e-4f) << "and it did not move on";
}

TEST_F(RunTargetTest, ARidingRunnerKilledOrdersItsCarOutARidingBombCarrierDoesNot) {
  Play("RidingMovers");
  // Walking riders become children of their cars when seated.
  auto& runner = At<RunTargetController>("Cars/Car1/Runner");
  auto& carrier = At<BoomTargetController>("Cars/Car2/Carrier");
  auto& first = At<CarController>("Cars/Car1");
  auto& second = At<CarController>("Cars/Car2");
  ASSERT_EQ(runner.car.Get(), &first) << "armed in group order, each takes the next car";
  ASSERT_EQ(carrier.car.Get(), &second);
  EXPECT_EQ(first.target.Get(), &runner.GetGameObject());
  EXPECT_EQ(second.target.Get(), &carrier.GetGameObject());
  EXPECT_TRUE(runner.gauge) << "seated, it arms as any target";

  struct Case {
    const char* name;
    WalkingTarget* walker;
    CarController* car;
    int getOuts;
  };
  // Both deaths go through the common base WalkingTarget, so the differing dieCount comes from
  // what each type does when it dies.
  for (const Case& c : {Case{"runner", &runner, &first, 1}, Case{"bomb carrier", &carrier, &second, 0}}) {
    SCOPED_TRACE(c.name);
    c.walker->Death();
    EXPECT_TRUE(c.walker->isDie);
    EXPECT_EQ(c.car->dieCount, c.getOuts);
  }
  // Looked up after the death, so the path also needs the carrier to be still under Car2.
  EXPECT_EQ(At<RecordingProp>("Cars/Car2/Carrier/TestProp").goneOff, 1)
      << "the carrier's prop went off instead";
}

TEST_F(RunTargetTest, RetryPutsARunnerBackWhereItStoodToRunAgain) {
  Play("Runners");
  auto& runner = At<RunTargetController>("Group1/OneWay");
  const Vec3 start{-2, 0, 6};  // where the stage puts it
  // 1 s at 2 units a second brings it to x = 0, so a position not put back would be 2 units off.
  GameSeconds(1);
  runner.Death();
  Stages().ReTry();
  Frames(1);
  EXPECT_FALSE(runner.IsWalking()) << "waiting for its round";
  EXPECT_NEAR(glm::length(runner.GetTransform().LocalPosition() - start), 0, 1e-4f);
  StartStage();
  EXPECT_TRUE(runner.IsWalking());
  // The 2 s run fits in with half a second to spare.
  GameSeconds(2.5);
  EXPECT_NEAR(Flat(runner.GetTransform().Position(), {2, 0, 6}), 0, 1e-3f) << "the whole run again";
}

}  // namespace
}  // namespace sa::test
