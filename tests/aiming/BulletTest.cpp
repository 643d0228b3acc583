#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aiming/BulletController.h"
#include "core/Utility.h"
#include "platform/animation/Animator.h"
#include "platform/base/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "stages/BoomDrumcan.h"
#include "support/AgentFixture.h"
#include "targets/Enemy.h"
#include "targets/RagdollController.h"

namespace sa::test {
namespace {

class BulletFlightTest : public AgentFixture {};

TEST_F(BulletFlightTest, FliesTheStraightPathAtTenUnitsPerSecondThenAHundredUnitsOn) {
  StartRange();
  SetPath({{1, GunHeight, -4}, {3, GunHeight, -4}, {5, GunHeight, -4}});
  Player().Fire();
  GameObject& shot = Shot();

  Frames(12);
  EXPECT_NEAR(shot.GetTransform().Position().x, 1 + Utility::bulletSpeed * 12.0f / 60.0f, 1e-3f)
      << "from its first point on, never back toward the gun";
  Seconds(0.5f);
  // On the straight flight now: still 10 units per second, along the path's last direction.
  const float before = shot.GetTransform().Position().x;
  Frames(60);
  EXPECT_NEAR(shot.GetTransform().Position().x - before, Utility::bulletSpeed, 1e-3f);
  EXPECT_NEAR(shot.GetTransform().Position().z, -4, 1e-3f);

  // The last place it was seen out is the end of the straight flight; then it is back home.
  Vec3 lastSeen = shot.GetTransform().Position();
  const int frames = FramesWhile(
      [&] {
        if (!shot.ActiveSelf()) return false;
        lastSeen = shot.GetTransform().Position();
        return true;
      },
      900);
  EXPECT_LT(frames, 900) << "still out long after its straight flight";
  // The path's end sets the direction; the look-ahead leaves it a hair off the path's own line.
  const Vec3 end{5 + Bullet::ForwardDistance, GunHeight, -4};
  EXPECT_NEAR(glm::distance(lastSeen, end), 0, Utility::bulletSpeed / 60.0f + 0.05f)
      << lastSeen.x << ", " << lastSeen.y;
  EXPECT_FALSE(shot.ActiveSelf()) << "a missed shot goes back to its pool, not after its 99 s";
  EXPECT_EQ(shot.Parent(), ObjectPoolingManager::Instance()->GetGameObject().FindChild("PlayerBullet"));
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
    travelled += glm::distance(now, last);
    closestToMiddle = std::min(closestToMiddle, glm::distance(now, middle));
    last = now;
  }
  EXPECT_NEAR(travelled, Utility::bulletSpeed * 24.0f / 60.0f, 0.02f);
  EXPECT_LT(closestToMiddle, Utility::bulletSpeed / 60.0f);
  // Facing along the path: the flight turns the object's forward with it.
  EXPECT_GT(glm::dot(shot.GetTransform().Forward(), glm::normalize(last - Vec3{3, GunHeight, -2})), 0.9f);
}

class BulletContactTest : public AgentFixture {};

TEST_F(BulletContactTest, PassesThroughABystanderKillingItAndKillsTheTargetBehind) {
  StartRange();
  GameObject& bystander = StageObject("Group1/Bystander");
  GameObject& target = StageObject("Group1/Target");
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
  EXPECT_EQ(Targets().lastDeadTarget.Get(), &target) << "the later kill is the one recorded";
  EXPECT_EQ(Targets().targetCount, livesBefore - 1) << "only the target counts";
  EXPECT_FALSE(Sounds("Hit").empty());
  EXPECT_TRUE(shot.ActiveSelf());

  // Then the wall stops it and marks where it hit.
  FramesWhile([&] { return shot.ActiveSelf(); }, 120);
  EXPECT_FALSE(shot.ActiveSelf());
  const auto marks = OutOf("WallHit");
  ASSERT_EQ(marks.size(), 1u);
  const Vec3 mark = marks[0]->GetTransform().Position();
  EXPECT_NEAR(mark.x, 0, 1e-3f);
  EXPECT_NEAR(mark.y, GunHeight, 1e-3f);
  EXPECT_GT(mark.z, 5.5f);
  EXPECT_LT(mark.z, 6.0f);
}

TEST_F(BulletContactTest, ADeadTargetIsIgnoredWhole) {
  StartRange();
  GameObject& target = StageObject("Group1/Target");
  auto* enemy = target.GetComponent<Enemy>();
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
  const int frames = FramesWhile([&] { return shot.ActiveSelf(); }, 300);
  EXPECT_LT(frames, 300) << "never met its wall";
  EXPECT_EQ(OutOf("WallHit").size(), GetParam().marked ? 1u : 0u);
  EXPECT_EQ(OutOf("PlayerBullet").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tags, WallTest,
                         ::testing::Values(WallCase{"Wall", {{1.5f, 1.2f, -3}, {1.5f, 1.2f, 3}}, true},
                                           WallCase{"AlphaWall", {{-1, 1.2f, -4}, {-3, 1.2f, -4}}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallTest, EveryWallHitOfAnAttemptLeavesItsSparksThatGoAwayOnTheirOwn) {
  StartRange();
  // More hits than the spark pool holds copies: each one shows, because the earlier ones went back.
  for (int hit = 0; hit < 14; ++hit) {
    SCOPED_TRACE(hit);
    SetPath({{1.5f, GunHeight, -3}, {1.5f, GunHeight, 3}});
    Player().Fire();
    GameObject& shot = Shot();
    FramesWhile([&] { return shot.ActiveSelf(); }, 300);
    ASSERT_FALSE(shot.ActiveSelf());
    const auto marks = OutOf("WallHit");
    ASSERT_EQ(marks.size(), 1u) << "this hit's sparks, and no earlier ones left out";
    EXPECT_NEAR(marks[0]->GetTransform().Position().x, 1.5f, 1e-3f);
    // Gone once its particles have died out (0.45 s).
    EXPECT_LT(FramesWhile([&] { return marks[0]->ActiveSelf(); }, 120), 40);
  }
}

class BoneThrowTest : public AgentFixture {};

TEST_F(BoneThrowTest, AOneLifeTargetsPartsFlyAwayFromTheBullet) {
  StartRange();
  // The real target's rig, placed where the range's target stands.
  auto spawned =
      engine.Templates()->Instantiate(engine.GetWorld(), "prefabs/targets/Target", &StageObject("Group1"));
  ASSERT_TRUE(spawned) << spawned.GetError().message;
  GameObject& target = *spawned.Value();
  target.GetTransform().SetPosition({2.5f, 0, 0});
  target.GetTransform().SetEulerAngles({0, 180, 0});
  Frames(2);
  std::vector<Rigidbody*> parts;
  for (const auto& part : target.GetComponent<RagdollController>()->ragdoolRigidbody)
    parts.push_back(part.Get());
  ASSERT_EQ(parts.size(), 13u);
  auto centre = [&] {
    Vec3 sum{0, 0, 0};
    for (Rigidbody* part : parts) sum += part->GetGameObject().GetTransform().Position();
    return sum / static_cast<float>(parts.size());
  };
  const Vec3 before = centre();

  // Shot from the gun's side along +x, through the chest.
  SetPath({{0.5f, GunHeight, 0}, {1.5f, GunHeight, 0}, {3.5f, GunHeight, 0}});
  Player().Fire();
  GameObject& shot = Shot();
  FramesWhile([&] { return !target.GetComponent<Enemy>()->isDie; }, 120);
  ASSERT_TRUE(target.GetComponent<Enemy>()->isDie);
  const Vec3 hitAt = shot.GetTransform().Position();
  Frames(1);
  // Pushed outward from the blast centre, not merely dropping under gravity (the joints may hold
  // an end part back for a moment).
  float outward = 0;
  for (Rigidbody* part : parts) {
    SCOPED_TRACE(part->GetGameObject().Name());
    EXPECT_FALSE(part->IsKinematic());
    outward +=
        glm::dot(part->Velocity(), glm::normalize(part->GetGameObject().GetTransform().Position() - hitAt));
  }
  EXPECT_GT(outward / static_cast<float>(parts.size()), 1.0f) << "mean speed away from the bullet, units/s";
  Seconds(0.3f);
  const Vec3 after = centre();
  EXPECT_GT(after.x - before.x, 0.3f) << "the body is thrown along the shot";
}

/// A drum that counts how often it was set off.
class CountingDrum : public BoomDrumcan {
 public:
  int interactions = 0;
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
  drumObject.GetTransform().SetPosition({3, 0, -4});
  auto& drum = drumObject.AddComponent<CountingDrum>();
  drum.isMonster = drumCase.isMonster;
  drum.isUse = drumCase.isUse;
  drumObject.AddComponent<BoxCollider>(
      BoxColliderDef{.center = {0, 0.6f, 0}, .size = {0.6f, 1.2f, 0.6f}, .isTrigger = true});
  // As if the drum were the only life left.
  Targets().targetCount = 1;
  const std::size_t hapticsBefore = static_cast<RecordingHaptics&>(engine.GetHaptics()).Played().size();
  SetPath({{1, GunHeight, -4}, {5, GunHeight, -4}});
  Player().Fire();
  FramesWhile([&] { return Shot().GetTransform().Position().x < 4; }, 120);

  EXPECT_EQ(drum.interactions, 1) << "set off in every case";
  EXPECT_EQ(Targets().targetCount, drumCase.livesLeft);
  EXPECT_EQ(Game().state, drumCase.state);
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

INSTANTIATE_TEST_SUITE_P(Drums, DrumTest,
                         ::testing::Values(DrumCase{"LastMonster", true, false, 0, PlayerState::End, true},
                                           DrumCase{"PlainDrum", false, false, 1, PlayerState::Game, true},
                                           DrumCase{"AlreadyUsed", true, true, 1, PlayerState::Game, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sa::test
