/*
 * Fires shots in the shooting range and checks their flight, what they hit and how they end. Each
 * test first calls `StartRange`, because `SetPath` and the firing calls use singletons of the
 * loaded game, then sets a path, fires and steps frames until a position or state is reached.
 * `Shot` reads the last fired bullet, so it is valid only after a launch. Frame counts convert to
 * time at 60 frames per second, and the frame limits keep a bullet that never arrives from hanging
 * a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AgentFixture.h"
#include "aiming/BulletController.h"
#include "core/Utility.h"
#include "platform/animation/Animator.h"
#include "platform/base/Math.h"
#include "platform/physics/BoxCollider.h"
#include "stages/BoomDrumcan.h"
#include "targets/Enemy.h"

namespace sa::test {
namespace {

class BulletFlightTest : public AgentFixture {};

TEST_F(BulletFlightTest, FliesTheStraightPathAtTenUnitsPerSecondThenAHundredUnitsOn) {
  StartRange();
  SetPath({{1, GunHeight, -4}, {3, GunHeight, -4}, {5, GunHeight, -4}});
  Player().Fire();
  GameObject& shot = Shot();

  Frames(12);
  // 12 frames are 0.2 s, so at 10 units per second the bullet has moved 2 units, from x 1 to x 3.
  EXPECT_NEAR(shot.GetTransform().Position().x, 1 + Utility::bulletSpeed * 12.0f / 60.0f, 1e-3f)
      << "from its first point on, never back toward the gun";
  // The path is 4 units long and takes 0.4 s; at 0.7 s in total the bullet is well past its end.
  Seconds(0.5f);
  // On the straight flight now: still 10 units per second, along the path's last direction.
  const float before = shot.GetTransform().Position().x;
  Frames(60);
  EXPECT_NEAR(shot.GetTransform().Position().x - before, Utility::bulletSpeed, 1e-3f);
  EXPECT_NEAR(shot.GetTransform().Position().z, -4, 1e-3f);

  // Path and straight flight together are 104 units, or 10.4 s. By now 11.7 s have passed, so the
  // bullet should be at rest.
  Seconds(10);
  // The path's end sets the direction; the look-ahead leaves it a hair off the path's own line.
  const Vec3 end{5 + Bullet::ForwardDistance, GunHeight, -4};
  EXPECT_NEAR(glm::distance(shot.GetTransform().Position(), end), 0, 0.05f)
      << shot.GetTransform().Position().x << ", " << shot.GetTransform().Position().y;
  const Vec3 stopped = shot.GetTransform().Position();
  Seconds(1);
  EXPECT_TRUE(math::ApproxEqual(shot.GetTransform().Position(), stopped)) << "the straight flight ends there";
  EXPECT_TRUE(shot.ActiveSelf()) << "out until its 99 s are up";
}

TEST_F(BulletFlightTest, FollowsACurvedPathThroughItsPointsAtTenUnitsPerSecond) {
  StartRange();
  const Vec3 middle{3, GunHeight, -2};
  SetPath({{1, GunHeight, -4}, middle, {5, GunHeight, -4}});
  Player().Fire();
  GameObject& shot = Shot();

  float travelled = 0;
  float closestToMiddle = 1e9f;
  Vec3 last = shot.GetTransform().Position();
  for (int frame = 0; frame < 24; ++frame) {
    Frames(1);
    const Vec3 now = shot.GetTransform().Position();
    // Adding up straight steps slightly underestimates a curve's length, which the 0.02 tolerance
    // below allows for.
    travelled += glm::distance(now, last);
    closestToMiddle = std::min(closestToMiddle, glm::distance(now, middle));
    last = now;
  }
  EXPECT_NEAR(travelled, Utility::bulletSpeed * 24.0f / 60.0f, 0.02f);
  // One frame covers about 0.167 units, so a bullet that passes through the point must be sampled
  // within one such step of it.
  EXPECT_LT(closestToMiddle, Utility::bulletSpeed / 60.0f);
  // Facing along the path: the flight turns the object's forward with it.
  EXPECT_GT(glm::dot(shot.GetTransform().Forward(), glm::normalize(last - Vec3{3, GunHeight, -2})), 0.9f);
}

class BulletContactTest : public AgentFixture {};

TEST_F(BulletContactTest, PassesThroughABystanderKillingItAndKillsTheTargetBehind) {
  StartRange();
  GameObject& bystander = StageObject("Group1/Bystander");
  GameObject& target = StageObject("Group1/Target");
  // Taken before the shot, so the check below does not depend on how many lives the range holds.
  const int livesBefore = Targets().targetCount;
  SetPath({{0, GunHeight, -2}, {0, GunHeight, 4.5f}});
  Player().Fire();
  GameObject& shot = Shot();

  // Until just past the target: both fell, and the bullet flies on.
  FramesWhile([&] { return shot.GetTransform().Position().z < 3.5f; }, 120);
  EXPECT_TRUE(Stages().currentStageFailed) << "the bystander died";
  EXPECT_FALSE(bystander.GetComponent<Animator>()->IsEnabled());
  auto* enemy = target.GetComponent<Enemy>();
  EXPECT_TRUE(enemy->isDie);
  EXPECT_EQ(enemy->life, 0);
  EXPECT_FALSE(target.GetComponent<Animator>()->IsEnabled());
  // Both deaths come from one bullet, so this also proves the order in which they were handled.
  EXPECT_EQ(Targets().lastDeadTarget.Get(), &target) << "the later kill is the one recorded";
  EXPECT_EQ(Targets().targetCount, livesBefore - 1) << "only the target counts";
  EXPECT_FALSE(Sounds("Hit").empty());
  EXPECT_TRUE(shot.ActiveSelf());

  // Then the wall stops it and marks where it hit.
  FramesWhile([&] { return shot.ActiveSelf(); }, 120);
  EXPECT_FALSE(shot.ActiveSelf());
  const auto marks = OutOf("WallHit");
  // Stops the test here if there is no mark, because the next line reads the first one.
  ASSERT_EQ(marks.size(), 1u);
  const Vec3 mark = marks[0]->GetTransform().Position();
  EXPECT_NEAR(mark.x, 0, 1e-3f);
  EXPECT_NEAR(mark.y, GunHeight, 1e-3f);
  // The path's last point is at z 4.5, so the wall is met on the straight flight beyond it.
  EXPECT_GT(mark.z, 5.5f);
  EXPECT_LT(mark.z, 6.0f);
}

TEST_F(BulletContactTest, ADeadTargetIsIgnoredWhole) {
  StartRange();
  GameObject& target = StageObject("Group1/Target");
  auto* enemy = target.GetComponent<Enemy>();
  // Set by hand with `life` left at 1, so a hit that was still processed would show up in the
  // life, the animator, the count or the recorded target.
  enemy->isDie = true;
  const int livesBefore = Targets().targetCount;
  SetPath({{0.5f, GunHeight, 1}, {0, GunHeight, 4.5f}});
  Player().Fire();
  FramesWhile([&] { return Shot().GetTransform().Position().z < 3.5f; }, 120);
  EXPECT_EQ(enemy->life, 1);
  EXPECT_TRUE(target.GetComponent<Animator>()->IsEnabled());
  EXPECT_EQ(Targets().targetCount, livesBefore);
  EXPECT_EQ(Targets().lastDeadTarget.Get(), nullptr);
}

struct WallCase {
  const char* name;
  std::vector<Vec3> path;
  bool marked;  ///< a "WallHit" is left where it hit
};

class WallTest : public AgentFixture, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, AWallReturnsTheBullet) {
  StartRange();
  SetPath(GetParam().path);
  Player().Fire();
  GameObject& shot = Shot();
  // `FramesWhile` returns its limit when the bullet is still out, so a result below 300 means that
  // it went back. 300 frames are 5 s, far more than these short paths need.
  const int frames = FramesWhile([&] { return shot.ActiveSelf(); }, 300);
  EXPECT_LT(frames, 300) << "never met its wall";
  EXPECT_EQ(OutOf("WallHit").size(), GetParam().marked ? 1u : 0u);
  // A returned bullet is inactive, so the pool has no copy out.
  EXPECT_EQ(OutOf("PlayerBullet").size(), 0u);
}

// Both walls return the bullet, but only the first case expects a mark; the paths lead to
// different walls of the range.
INSTANTIATE_TEST_SUITE_P(Tags, WallTest,
                         ::testing::Values(WallCase{"Wall", {{1.5f, 1.2f, -3}, {1.5f, 1.2f, 3}}, true},
                                           WallCase{"AlphaWall", {{-1, 1.2f, -4}, {-3, 1.2f, -4}}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LastShotCase {
  const char* name;
  bool targetLeft;  ///< a life is left in the stage when the bullet meets the wall
  float timeScale;  ///< after the wall
};

class LastShotTest : public AgentFixture, public ::testing::WithParamInterface<LastShotCase> {};

TEST_P(LastShotTest, ALastShotThatMeetsAWallWithTargetsLeftEndsTheSlowMotion) {
  StartRange();
  // With no lives counted, `FireAction` is expected to treat this shot as the last and slow time
  // down.
  Targets().targetCount = 0;
  SetPath({{-1, GunHeight, -4}, {-3, GunHeight, -4}});
  Player().FireAction();
  EXPECT_TRUE(Player().isLastAttack);
  EXPECT_FLOAT_EQ(TimeScale(), Utility::LastFireSlowTimeScale);
  // The firing animation launches it.
  FramesWhile([&] { return Player().playerBullet.empty(); }, 120);
  // Guards the `Shot` call below, which would read the back of an empty list if nothing had been
  // launched.
  ASSERT_EQ(Player().playerBullet.size(), 1u);
  // Added only after the launch: the shot is already flagged as the last one, and the wall then
  // meets a stage with one life left.
  if (GetParam().targetLeft) Targets().AddTarget();
  GameObject& shot = Shot();
  FramesWhile([&] { return shot.ActiveSelf(); }, 300);
  // Without this check the NoneLeft case could pass with the bullet still flying, since its time
  // scale is expected to stay slow.
  ASSERT_FALSE(shot.ActiveSelf());
  EXPECT_FLOAT_EQ(TimeScale(), GetParam().timeScale);
}

INSTANTIATE_TEST_SUITE_P(Targets, LastShotTest,
                         ::testing::Values(LastShotCase{"TargetLeft", true, Utility::DefualtTimeScale},
                                           LastShotCase{"NoneLeft", false, Utility::LastFireSlowTimeScale}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A drum that counts how often it was set off.
class CountingDrum : public BoomDrumcan {
 public:
  int interactions = 0;
  // Does not call the base method, so setting the drum off changes nothing but the counter.
  void OnInteraction() override { ++interactions; }
};

struct DrumCase {
  const char* name;
  bool isMonster;
  bool isUse;
  int livesLeft;      ///< after the hit
  PlayerState state;  ///< after the hit
  bool recorded;      ///< the drum became the registry's interaction target
};

class DrumTest : public AgentFixture, public ::testing::WithParamInterface<DrumCase> {};

TEST_P(DrumTest, AMonsterDrumCountsAsADeathAndTheLastOneWinsAtOnce) {
  const DrumCase& drumCase = GetParam();
  StartRange();
  GameObject& drumObject = engine.GetWorld().CreateObject("Drum", &StageObject("Group1"));
  // Halfway along the path that runs from x 1 to x 5 below.
  drumObject.GetTransform().SetPosition({3, 0, -4});
  auto& drum = drumObject.AddComponent<CountingDrum>();
  drum.isMonster = drumCase.isMonster;
  drum.isUse = drumCase.isUse;
  // Relative to the drum the box spans 0.3 to each side and 0 to 1.2 in height, so its top is
  // level with the gun height of the path. Changing either value can make the bullet miss.
  drumObject.AddComponent<BoxCollider>(
      BoxColliderDef{.center = {0, 0.6f, 0}, .size = {0.6f, 1.2f, 0.6f}, .isTrigger = true});
  // As if the drum were the only life left.
  Targets().targetCount = 1;
  // Only the difference counts, as starting the stage may already have played pulses.
  const std::size_t hapticsBefore = static_cast<RecordingHaptics&>(engine.GetHaptics()).Played().size();
  SetPath({{1, GunHeight, -4}, {5, GunHeight, -4}});
  Player().Fire();
  // x 4 lies beyond the drum's box, so the contact is over when the checks begin.
  FramesWhile([&] { return Shot().GetTransform().Position().x < 4; }, 120);

  EXPECT_EQ(drum.interactions, 1) << "set off in every case";
  EXPECT_EQ(Targets().targetCount, drumCase.livesLeft);
  EXPECT_EQ(Game().state, drumCase.state);
  // Compares both ways: a used drum must not be recorded, and a fresh one must be.
  EXPECT_EQ(Targets().interactionTarget.Get() == &drumObject, drumCase.recorded);
  // One pulse for the shot, one for a fresh prop.
  const auto& haptics = static_cast<RecordingHaptics&>(engine.GetHaptics()).Played();
  EXPECT_EQ(haptics.size(), hapticsBefore + (drumCase.isUse ? 1u : 2u));
  if (drumCase.state == PlayerState::End) {
    EXPECT_FALSE(Hands().leftGuns->GetGameObject().ActiveSelf()) << "the victory hides the weapons";
    EXPECT_FALSE(Hands().rightGuns->GetGameObject().ActiveSelf());
  }
  EXPECT_TRUE(Shot().ActiveSelf()) << "props do not stop the bullet";
}

// LastMonster takes the single life, 1 to 0, and ends the game. PlainDrum is recorded but costs no
// life. AlreadyUsed is a monster too, yet its `isUse` flag keeps the count at 1 and leaves it
// unrecorded.
INSTANTIATE_TEST_SUITE_P(Drums, DrumTest,
                         ::testing::Values(DrumCase{"LastMonster", true, false, 0, PlayerState::End, true},
                                           DrumCase{"PlainDrum", false, false, 1, PlayerState::Game, true},
                                           DrumCase{"AlreadyUsed", true, true, 1, PlayerState::Game, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sa::test
