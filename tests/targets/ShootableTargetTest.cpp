/*
 * Drives targets, their gauges, bullets, ragdolls and cars through the calls the game makes on
 * them, and checks what each call leaves behind. Most cases play a named stage, look objects up by
 * their path in it and call Death or FireAction directly, so no aimed shot is needed. The results
 * are read from the shared managers (target counts, game state, time scale), so the order of calls
 * within a case matters. Cases that need no stage build their objects or call the code on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "TargetsFixture.h"
#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/AnimatorController.h"
#include "platform/random/Random.h"
#include "targets/CarController.h"
#include "targets/MonsterCarManager.h"
#include "targets/PeopleController.h"
#include "targets/RideTargetController.h"
#include "targets/TargetController.h"

namespace sa::test {
namespace {

using ShootableTargetTest = TargetsFixture;

// Compares axis by axis with a small tolerance, since positions may pass through parent transforms
// and come back with rounding error. EXPECT rather than ASSERT lets one failure report all the
// axes that are off.
void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

TEST_F(ShootableTargetTest, TwoLifeTargetCountsEachHitAndOnlyTheSecondKillsIt) {
  Play("TwoLives");
  auto& tough = At<TargetController>("Group1/Tough");
  auto& kill = *CurrentStage().GetGameObject().GetComponent<RecordingKillEvent>();
  // Tough adds two and Other adds one, hence 3.
  EXPECT_EQ(Targets().targetCount, 3) << "registered once per life";

  tough.Death();
  EXPECT_EQ(tough.life, 1);
  EXPECT_FALSE(tough.isDie);
  EXPECT_TRUE(Ragdolled(*tough.ragdoll)) << "every hit drops the body, lethal or not";
  EXPECT_EQ(Targets().targetCount, 2);
  EXPECT_EQ(Targets().dieCount, 1);
  EXPECT_EQ(Targets().totalDieCount, 1);
  EXPECT_EQ(kill.calls.size(), 1u);
  EXPECT_TRUE(tough.gauge) << "alive, it keeps its gauge";

  tough.Death();
  EXPECT_TRUE(tough.isDie);
  EXPECT_EQ(Targets().targetCount, 1);
  EXPECT_EQ(kill.calls.size(), 2u);
  EXPECT_FALSE(tough.gauge) << "the dead hand their gauge back";
  EXPECT_EQ(GaugesShown(), 1) << "only the other target's gauge is out";
  EXPECT_EQ(Game().state, PlayerState::Game) << "another target lives";

  // Something that kills without asking (a falling load) hits the dead body once more.
  tough.Death();
  // Counting this third call would take targetCount from 1 to 0 while the other target still
  // lives, which is the condition for a victory.
  EXPECT_EQ(Targets().targetCount, 1);
  EXPECT_EQ(Targets().totalDieCount, 2);
  EXPECT_EQ(kill.calls.size(), 2u) << "a dead target runs no kill step";
}

TEST_F(ShootableTargetTest, LastDeathRunsTheKillScriptFirstThenTheVictory) {
  Play("TwoLives");
  auto& kill = *CurrentStage().GetGameObject().GetComponent<RecordingKillEvent>();
  // Other dies first so that the second hit on Tough is the one that brings the count to zero: 3,
  // 2, 1, 0.
  At<TargetController>("Group1/Other").Death();
  auto& tough = At<TargetController>("Group1/Tough");
  tough.Death();
  tough.Death();

  ASSERT_EQ(kill.calls.size(), 3u);
  // Each recorded call holds the values as they stood while the script ran, so the order of steps
  // inside Death can be checked after the victory has already changed them.
  const RecordingKillEvent::Call& last = kill.calls.back();
  EXPECT_EQ(last.targetCount, 0) << "the script sees the counters already changed";
  EXPECT_EQ(last.dieCount, 3);
  EXPECT_EQ(last.state, PlayerState::Game) << "the victory had not started";
  EXPECT_FLOAT_EQ(last.timeScale, Utility::DefualtTimeScale) << "nor its slow motion";
  EXPECT_EQ(Game().state, PlayerState::End) << "IsVictory ran after the script";
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(TimeScale(), Utility::MonsterDieTimeScale) << "the victory plays in slow motion";
}

TEST_F(ShootableTargetTest, RetryGivesAFreshTargetInItsStartingPose) {
  Play("TwoLives");
  auto& tough = At<TargetController>("Group1/Tough");
  // Taken before the first hit, as the ragdoll and the line that moves the body below both disturb
  // it.
  const Vec3 start = tough.GetTransform().LocalPosition();
  tough.Death();
  tough.Death();
  tough.animator->SetEnabled(false);  // as the killing bullet does
  tough.GetTransform().SetLocalPosition(start + Vec3(0, -1, 3));

  Stages().ReTry();
  Frames(1);
  EXPECT_FALSE(tough.isDie);
  EXPECT_EQ(tough.life, 2);
  // One life (Other's) was still counted before the retry. A retry that added the lives again
  // without clearing the count would give 4.
  EXPECT_EQ(Targets().targetCount, 3);
  ExpectNear(tough.GetTransform().LocalPosition(), start, "starting pose");
  EXPECT_TRUE(tough.animator->IsEnabled());
  // Kinematic parts are not moved by forces, so the animator can pose the body again.
  for (const Ref<Rigidbody>& part : tough.ragdoll->ragdoolRigidbody) EXPECT_TRUE(part->IsKinematic());
  EXPECT_EQ(GaugesShown(), 0) << "every gauge went back to its pool";
}

TEST_F(ShootableTargetTest, StoredRagdollListIsTheSearchOrderWithoutTheFrozenRoot) {
  Play("TwoLives", false);
  RagdollController& ragdoll = *At<TargetController>("Group1/Other").ragdoll;
  // A copy, not a reference: the search below rewrites the same list.
  const std::vector<Ref<Rigidbody>> stored = ragdoll.ragdoolRigidbody;
  ragdoll.StartSerchRigidbody();
  // Must be an ASSERT, because back() and pop_back() on an empty vector are undefined.
  ASSERT_FALSE(ragdoll.ragdoolRigidbody.empty());
  EXPECT_EQ(ragdoll.ragdoolRigidbody.back().Get(), ragdoll.GetGameObject().GetComponent<Rigidbody>())
      << "the searched list ends with the object's own body";
  ragdoll.ragdoolRigidbody.pop_back();
  // Vector equality compares element by element, so the same parts in another order would fail
  // too.
  EXPECT_EQ(ragdoll.ragdoolRigidbody, stored) << "every part, children before their parents";
}

TEST(ShootableTargetCurve, FiveBendsDrawnEquallyOftenAndNothingElse) {
  // A fixed seed keeps the counts the same from run to run.
  Random random(20240611);
  std::map<int, int> seen;
  constexpr int Draws = 50000;
  for (int i = 0; i < Draws; ++i) ++seen[TargetController::DrawCurveX(random)];
  // Checked before the loop, because seen[bend] would insert a missing bend with a count of 0.
  // Five keys here and all five bends found below leave no room for another value.
  ASSERT_EQ(seen.size(), 5u);
  for (int bend : {1, -2, 3, -4, 5}) {
    // Each bend is expected 10000 times, give or take 500. The standard deviation is about 89, so
    // an even draw stays well inside.
    EXPECT_NEAR(seen[bend], Draws / 5, Draws / 100) << "bend " << bend;
  }
}

TEST_F(ShootableTargetTest, FullGaugeStopsWalkingAndTriggersTheSideOfTheBend) {
  Play("Shooter");
  auto& shooter = At<TargetController>("Group1/Shooter");
  Animator& animator = *shooter.animator;
  std::map<bool, int> sides;
  // Bends 1, 3 and 5 go left, -2 and -4 right. With even draws, 40 shots all on one side have a
  // chance of about 0.6^40, roughly one in a billion.
  for (int shot = 0; shot < 40; ++shot) {
    // Cleared each time so that finding it true proves this very shot set it.
    animator.SetBool("DontWalk", false);
    shooter.FireAction();
    const bool left = shooter.curveX >= 1;
    ++sides[left];
    EXPECT_TRUE(animator.GetBool("DontWalk"));
    EXPECT_EQ(animator.IsTriggerSet("LeftFire"), left) << "curveX " << shooter.curveX;
    EXPECT_EQ(animator.IsTriggerSet("RightFire"), !left) << "curveX " << shooter.curveX;
    // No frame runs inside the loop, so no transition uses the trigger up. Left set, it would
    // spoil the next shot's check.
    animator.ResetTrigger("LeftFire");
    animator.ResetTrigger("RightFire");
  }
  EXPECT_EQ(sides.size(), 2u) << "both sides come up";

  Stages().currentStageFailed = true;
  // 0 is not one of the bends, so its staying 0 shows that no draw took place.
  shooter.curveX = 0;
  shooter.FireAction();
  EXPECT_EQ(shooter.curveX, 0) << "a failed stage holds every shot";
  EXPECT_FALSE(animator.IsTriggerSet("LeftFire") || animator.IsTriggerSet("RightFire"));
}

TEST_F(ShootableTargetTest, ArmedTargetFillsItsGaugeThenShootsTheAgent) {
  Play("Shooter");
  auto& shooter = At<TargetController>("Group1/Shooter");
  EXPECT_FALSE(At<TargetController>("Group1/Calm").gauge) << "a target that may not fire gets no gauge";
  ASSERT_TRUE(shooter.gauge);
  Slider& gauge = *shooter.gauge;
  EXPECT_EQ(gauge.GetGameObject().Parent(), &WorldCanvasController::Instance()->GetGameObject());
  // From 0.94 the gauge has 0.06 to go, which takes 2 s at 0.03 a second.
  EXPECT_NEAR(gauge.Value(), 0.94f, 0.002f);

  Seconds(1);
  EXPECT_NEAR(gauge.Value(), 0.97f, 0.002f) << "0.03 a second of game time";
  EXPECT_EQ(InUse("MonsterBullet"), 0);
  EXPECT_FALSE(StageFailed());

  // Full at 2 s; the firing state's moment sends the bullet, which reaches the agent.
  Seconds(3);
  EXPECT_FLOAT_EQ(gauge.Value(), 1.0f) << "the gauge stays full after the shot";
  EXPECT_TRUE(StageFailed()) << "the agent was shot";
}

/// A target whose firing moments are counted.
class CountingShooter : public Enemy {
 public:
  int fired = 0;
  void Fire() override { ++fired; }
};

TEST_F(ShootableTargetTest, FiringStateFiresOnceAtItsMomentForEachEntry) {
  // Shoot has no way out, so only "toSelf" on the "*" transition lets a second Go enter it again.
  // With fireTime 0.5 and a state one second long, the shot falls 0.5 s after entry.
  const char* graph = R"({
    "parameters": { "Go": "trigger" },
    "states": [ { "name": "Idle", "loop": true },
                { "name": "Shoot", "behaviours": [ { "type": "MonsterFireAction", "fireTime": 0.5 } ] } ],
    "transitions": [ { "from": "*", "to": "Shoot", "when": "Go", "toSelf": true } ] })";
  AnimationClipLibrary noClips;
  auto controller = AnimatorController::Load(graph, "test", noClips, behaviours);
  ASSERT_TRUE(controller) << controller.GetError().message;
  GameObject& body = engine.GetWorld().CreateObject("Body");
  auto& shooter = body.AddComponent<CountingShooter>();
  auto& animator = body.AddComponent<Animator>(controller.Value());
  Frames(1);

  animator.SetTrigger("Go");
  Seconds(0.4f);
  EXPECT_EQ(shooter.fired, 0) << "the state's clip-less second is not half over";
  Seconds(0.2f);
  EXPECT_EQ(shooter.fired, 1);
  Seconds(1);
  EXPECT_EQ(shooter.fired, 1) << "once per entry, however long the state plays";
  animator.SetTrigger("Go");
  Seconds(0.6f);
  EXPECT_EQ(shooter.fired, 2) << "entering again fires again";
}

TEST_F(ShootableTargetTest, FiringBehaviourTakesOnlyANumericFireTime) {
  const StateBehaviourRegistry::Factory* make = behaviours.Find("MonsterFireAction");
  // Stops here if the name is not registered, as the calls below dereference the pointer.
  ASSERT_NE(make, nullptr);
  // The first two are accepted, so fireTime may be left out; text in its place or an unknown key
  // makes the factory return nothing.
  EXPECT_TRUE((*make)(Json::object()));
  EXPECT_TRUE((*make)(Json{{"fireTime", 0.3}}));
  EXPECT_FALSE((*make)(Json{{"fireTime", "half"}}));
  EXPECT_FALSE((*make)(Json{{"speed", 1}}));
}

TEST_F(ShootableTargetTest, RidingTargetSitsInTheNextCarAndIsLeftOnTheRoadWhenKilled) {
  Play("Riders");
  auto& rider = At<RideTargetController>("Group1/Rider");
  auto& first = At<CarController>("Cars/Car1");
  auto& second = At<CarController>("Cars/Car2");
  EXPECT_EQ(rider.car.Get(), &first);
  EXPECT_EQ(first.target.Get(), &rider.GetGameObject());
  EXPECT_EQ(second.target.Get(), &At<PeopleController>("Group1/Hostage").GetGameObject())
      << "a riding bystander takes the car after it";
  EXPECT_TRUE(rider.gauge) << "seated, it arms as any target";

  // World position, because death changes the parent: the local position may change while the body
  // must not jump.
  const Vec3 where = rider.GetTransform().Position();
  rider.Death();
  EXPECT_EQ(rider.GetGameObject().Parent(), CurrentStage().road.Get());
  ExpectNear(rider.GetTransform().Position(), where, "left where it fell");
  EXPECT_EQ(first.dieCount, 1) << "then the car is ordered out";
}

TEST_F(ShootableTargetTest, RetryPutsAKilledRiderBackInItsGroupAtItsSeat) {
  Play("Riders");
  auto& rider = At<RideTargetController>("Group1/Rider");
  // Held from before the death, since afterwards Parent() gives the road.
  GameObject& group = *rider.GetGameObject().Parent();
  const Vec3 seat = rider.GetTransform().LocalPosition();
  rider.Death();
  ASSERT_EQ(rider.GetGameObject().Parent(), CurrentStage().road.Get());

  Stages().ReTry();
  Frames(1);
  EXPECT_EQ(rider.GetGameObject().Parent(), &group) << "its group arms it again";
  // The seat is a local position, so it only means the same place once the parent is the group
  // again.
  ExpectNear(rider.GetTransform().LocalPosition(), seat, "back where the designer sat it");
  EXPECT_FALSE(rider.isDie);
  // A second death after the retry takes it to the road again.
  StartStage();
  rider.Death();
  EXPECT_EQ(rider.GetGameObject().Parent(), CurrentStage().road.Get());
}

TEST_F(ShootableTargetTest, CarManagerHandsOutCarsInOrderTwoSeatersTwiceThenNothing) {
  GameObject& holder = engine.GetWorld().CreateObject("Cars");
  auto& manager = holder.AddComponent<MonsterCarManager>();
  CarController& single = engine.GetWorld().CreateObject("Single", &holder).AddComponent<CarController>();
  CarController& pair = engine.GetWorld().CreateObject("Pair", &holder).AddComponent<CarController>();
  pair.totalCount = 2;
  engine.GetWorld().CreateObject("Scenery", &holder);
  CarController& last = engine.GetWorld().CreateObject("Last", &holder).AddComponent<CarController>();
  Frames(1);

  // One entry per call. Pair comes twice because its totalCount is 2, and Scenery, a child without
  // a CarController, uses up a turn and yields null instead of being skipped. After Last every
  // further call gives null.
  const CarController* expected[] = {&single, &pair, &pair, nullptr, &last, nullptr, nullptr};
  for (const CarController* car : expected) EXPECT_EQ(manager.GetCarController(), car);
  EXPECT_EQ(pair.targetCount, 2);
  // The two empty calls after Last leave outCar pointing at it.
  EXPECT_EQ(manager.outCar.Get(), &last);
}

}  // namespace
}  // namespace sa::test
