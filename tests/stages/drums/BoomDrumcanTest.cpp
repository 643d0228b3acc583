/*
 * Plays small stages and checks what an exploding drum does to its neighbours: other drums,
 * enemies, bystanders, loose bodies and whatever carries it. Each test lays out targets and props
 * with Play, sets a drum off by OnInteraction, a shot or its carrier's death, then reads the
 * outcome from the counters, the recorded kill calls and the bodies. The distances in the layouts
 * decide the results, measured against a kill range of 3 units. Many stages also hold a target
 * named Far, about 12.7 units from a drum at (0, 0, 6), so that a life is left after the blast.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "DrumFixture.h"
#include "platform/animation/Animator.h"

namespace sa::test {
namespace {

using BoomDrumcanTest = DrumFixture;

/// One frame at 60 frames per second, in game seconds.
constexpr double Frame = 1.0 / 60;

TEST_F(BoomDrumcanTest, TheDrumBesideGoesOffAFifthOfASecondLaterAndOnlyTheFirstWidensTheCamera) {
  ASSERT_NO_FATAL_FAILURE(
      Play({Target("Far", {9, 0, 15})}, {Drum("First", {0, 0, 6}), Drum("Second", {1.2f, 0, 6})}));
  BoomDrumcan& first = DrumAt("First");
  BoomDrumcan& second = DrumAt("Second");

  // The checks below run before any frame does, so the blast, the hidden zone and the list of
  // caught drums must all be done inside this call. Only the second drum's own explosion waits for
  // later frames.
  first.OnInteraction();
  const double blast = GameTime();
  EXPECT_TRUE(first.isUse);
  EXPECT_TRUE(first.effect->ActiveSelf()) << "the blast shows";
  EXPECT_FALSE(first.boomRangeEffect->ActiveSelf()) << "its danger zone is gone";
  EXPECT_FALSE(second.isUse) << "caught, not yet set off";
  ASSERT_EQ(first.interactions.size(), 1u);
  EXPECT_EQ(first.interactions[0].Get(), &second);

  // The lens is sampled after each frame because its peak is brief: it has widened, held and
  // returned after 1.1 s, well inside the loop's 120 frames, or 2 s.
  float widest = Fov();
  double secondAt = -1;
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    widest = std::max(widest, Fov());
    if (secondAt < 0 && second.isUse) secondAt = GameTime() - blast;
  }
  // A second drum that never goes off leaves secondAt at -1 and fails here. The upper bound allows
  // one extra frame because isUse is read only after whole frames, and 1e-6 absorbs rounding in
  // the summed time.
  EXPECT_GE(secondAt, ExplosiveDrum::ChainDelay - 1e-6);
  EXPECT_LT(secondAt, ExplosiveDrum::ChainDelay + Frame + 1e-6);
  EXPECT_EQ(first.index, 1) << "its one catch was set off";
  const std::vector<StartedSound> bangs = Sounds(ExplosiveDrum::ExplosionClip);
  ASSERT_EQ(bangs.size(), 2u) << "one for each drum";
  EXPECT_NEAR(bangs[1].gameTime - bangs[0].gameTime, ExplosiveDrum::ChainDelay, Frame + 1e-6);
  EXPECT_TRUE(second.interactions.empty()) << "the first drum had already gone off";
  EXPECT_NEAR(widest, PlainFov + ExplosiveDrum::CameraWidening, 0.05f)
      << "widened once; a second widening would have started from the widened lens";
  // Widening 0.3 s, holding 0.3 s, back over 0.5 s: gone by 2 s after the blast.
  GameSeconds(0.1);
  EXPECT_NEAR(Fov(), PlainFov, 0.01f);
}

/// A drum that counts as a target, and a target that may stand in its blast.
struct MonsterCase {
  const char* name;
  Vec3 enemyAt;
  bool wonByTheDrum;  ///< the drum's blast takes the stage's last life
};

class MonsterDrumTest : public DrumFixture, public ::testing::WithParamInterface<MonsterCase> {};

TEST_P(MonsterDrumTest, TheStageIsWonOnlyWhenBothAreGoneAndTheDrumsDeathComesFirst) {
  const MonsterCase& monster = GetParam();
  ASSERT_NO_FATAL_FAILURE(Play({MonsterDrum("Drum", {0, 0, 6}), Target("Enemy", monster.enemyAt)}));
  EXPECT_EQ(Targets().targetCount, 2) << "the drum is one living target";
  BoomDrumcan& drum = DrumAt("Group1/Drum");
  TargetController& enemy = EnemyAt("Group1/Enemy");

  // The path runs along z from 3 to 9 at x = 0, straight through the drum at z = 6, and passes
  // wide of both enemy positions.
  SetPath({{0, GunHeight, 3}, {0, GunHeight, 9}});
  Player().Fire();
  // The wait is bounded, so the assertion after it tells a drum that went off from a wait that ran
  // out.
  FramesWhile([&] { return !drum.isUse; }, 240);
  ASSERT_TRUE(drum.isUse) << "the shot set the drum off";
  EXPECT_EQ(Targets().interactionTarget.Get(), &drum.GetGameObject());

  if (monster.wonByTheDrum) {
    EXPECT_TRUE(enemy.isDie);
  } else {
    EXPECT_FALSE(enemy.isDie);
    EXPECT_EQ(Targets().targetCount, 1);
    EXPECT_TRUE(Kills().calls.empty()) << "the drum's own death calls no kill script";
    EXPECT_EQ(Game().state, PlayerState::Game) << "a life is left";
    // With the enemy out of reach the test kills it by hand, so both cases end with two deaths and
    // share the checks below.
    enemy.Death();
  }
  ASSERT_EQ(Kills().calls.size(), 1u) << "only the enemy's death reaches the kill script";
  EXPECT_EQ(Kills().calls[0].livesLeft, 0);
  EXPECT_EQ(Kills().calls[0].deaths, 2) << "the drum's death was counted before the enemy's";
  EXPECT_EQ(Targets().totalDieCount, 2);
  EXPECT_EQ(Game().state, PlayerState::End);
}

// From the drum at (0, 0, 6) the first enemy is about 1.8 units away (1.5 across, 1 deep), inside
// the range of 3; the second is about 7.2 away (6 across, 4 deep).
INSTANTIATE_TEST_SUITE_P(Drums, MonsterDrumTest,
                         ::testing::Values(MonsterCase{"EnemyInTheBlast", {1.5f, 0, 7}, true},
                                           MonsterCase{"EnemyOutOfReach", {6, 0, 10}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoomDrumcanTest, ABlastCatchingTwoEnemiesKillsBothInTheSameFrame) {
  ASSERT_NO_FATAL_FAILURE(
      Play({Target("Left", {-1.5f, 0, 6.5f}), Target("Right", {1.5f, 0, 6}), Target("Far", {9, 0, 15})},
           {Drum("Drum", {0, 0, 6})}));
  // Left is about 1.58 units away and Right 1.5, both in range. No frame runs before the checks,
  // so both deaths must happen inside this call.
  DrumAt("Drum").OnInteraction();

  EXPECT_TRUE(EnemyAt("Group1/Left").isDie);
  EXPECT_TRUE(EnemyAt("Group1/Right").isDie);
  EXPECT_FALSE(EnemyAt("Group1/Far").isDie);
  EXPECT_EQ(Targets().totalDieCount, 2) << "each a counted death";
  EXPECT_EQ(Targets().targetCount, 1);
  EXPECT_EQ(Kills().calls.size(), 2u);
  for (const char* path : {"Group1/Left", "Group1/Right"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(Object(path).GetComponent<Animator>()->IsEnabled());
    EXPECT_FALSE(EnemyAt(path).ragdoll->ragdoolRigidbody.front()->IsKinematic()) << "fallen as a ragdoll";
  }
  EXPECT_EQ(Game().state, PlayerState::Game);
}

/// A bystander near a drum.
struct BystanderCase {
  const char* name;
  float apart;  ///< from the drum, world units; the blast sphere reaches past its kill range of 3
  bool fails;
};

class BlastBystanderTest : public DrumFixture, public ::testing::WithParamInterface<BystanderCase> {};

TEST_P(BlastBystanderTest, ABystanderWithinRangeDiesAndFailsTheStage) {
  const BystanderCase& bystander = GetParam();
  ASSERT_NO_FATAL_FAILURE(Play({Target("Far", {9, 0, 15})},
                               {Drum("Drum", {0, 0, 6}), Bystander("Passer", {bystander.apart, 0, 6})}));
  DrumAt("Drum").OnInteraction();
  // One frame runs before the outcome is read, unlike in the two-enemy test above, where the
  // deaths are read at once.
  Frames(1);

  EXPECT_EQ(Stages().currentStageFailed, bystander.fails);
  EXPECT_EQ(Game().state, bystander.fails ? PlayerState::Ui : PlayerState::Game);
  EXPECT_EQ(Object("Passer").GetComponent<Animator>()->IsEnabled(), !bystander.fails);
  EXPECT_EQ(Targets().totalDieCount, 0) << "a bystander is never counted";
}

// The two distances lie on either side of the kill range of 3, so the second case shows that being
// touched by the blast sphere is not enough to die.
INSTANTIATE_TEST_SUITE_P(Drums, BlastBystanderTest,
                         ::testing::Values(BystanderCase{"WithinRange", 2, true},
                                           BystanderCase{"InTheBlastBeyondRange", 3.4f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoomDrumcanTest, AnEnemyBeyondRangeIsOnlyFreedWhileALooseBodyIsThrown) {
  ASSERT_NO_FATAL_FAILURE(Play({Target("Beyond", {3.4f, 0, 6}), Target("Far", {9, 0, 15})},
                               {Drum("Drum", {0, 0, 6}), Crate("Crate", {1, 0, 6})}));
  // Both places are copied before the blast, since the checks compare movement over the 0.3 s that
  // follow.
  const Vec3 standing = Object("Group1/Beyond").GetTransform().Position();
  const Vec3 crateAt = Object("Crate").GetTransform().Position();
  DrumAt("Drum").OnInteraction();
  GameSeconds(0.3);

  TargetController& beyond = EnemyAt("Group1/Beyond");
  Rigidbody& body = BodyAt("Group1/Beyond");
  EXPECT_FALSE(beyond.isDie);
  EXPECT_EQ(Targets().targetCount, 2);
  EXPECT_FALSE(body.IsKinematic()) << "freed";
  EXPECT_EQ(body.Constraints(), RigidbodyConstraints::None);
  // The body is no longer kinematic and could move, so staying within 0.01 shows that the blast
  // gave it no push.
  EXPECT_LT(glm::distance(Object("Group1/Beyond").GetTransform().Position(), standing), 0.01f)
      << "not thrown";
  EXPECT_TRUE(Object("Group1/Beyond").GetComponent<Animator>()->IsEnabled());

  Rigidbody& crate = BodyAt("Crate");
  EXPECT_FALSE(crate.IsKinematic());
  const Vec3 moved = Object("Crate").GetTransform().Position() - crateAt;
  // The crate stood at x = 1 and the drum at x = 0, so away from the drum means towards positive
  // x. The length check below also takes in upward and sideways movement.
  EXPECT_GT(moved.x, 0.02f) << "thrown away from the drum";
  EXPECT_GT(glm::length(moved), 0.1f);
}

TEST_F(BoomDrumcanTest, ACarriedDrumRidesItsCarrierAndBurstsWhereItIsNow) {
  Json carrier = {{"name", "Carrier"}, {"position", {-4, 0, 6}}};
  carrier["components"] = Json::parse(R"([{"type": "Rigidbody", "isKinematic": true, "useGravity": false}])");
  carrier["children"] = Json::array({Node("props/DrumCarried", "Drum", {0, 1.1f, -0.3f})});
  ASSERT_NO_FATAL_FAILURE(Play({Target("There", {2, 0, 6}), Target("Far", {9, 0, 15})}, {carrier}));
  Transform& holder = Object("Carrier").GetTransform();
  BoomDrumcan& drum = DrumAt("Carrier/Drum");
  // It walks five units along x in a second, as a carrier does, to stand beside the target.
  for (int frame = 1; frame <= 60; ++frame) {
    // Over 60 frames x goes from -4 to -4 + 5 = 1. The target at x = 2 is then about 1.5 units
    // from the drum, but was more than 6 away at the start, so its death proves that the blast
    // uses the current position.
    holder.SetPosition({-4 + 5 * static_cast<float>(frame) / 60, 0, 6});
    Frames(1);
  }
  const Vec3 carriedTo = drum.GetTransform().Position();
  GameObject& self = drum.GetGameObject();
  for (std::size_t c = 0; c < self.ChildCount(); ++c) {
    // Only children with a body of their own are of interest: they must follow the drum while it
    // is carried, though each has its own Rigidbody.
    if (!self.Child(c).GetComponent<Rigidbody>()) continue;
    SCOPED_TRACE(self.Child(c).Name());
    EXPECT_LT(glm::distance(self.Child(c).GetTransform().Position(), carriedTo), 0.01f) << "rode along";
  }

  drum.OnInteraction();
  EXPECT_TRUE(EnemyAt("Group1/There").isDie) << "in range of where the drum is now, not where it started";
  GameSeconds(0.3);
  const Vec3 shell = Object("Carrier/Drum/Shell").GetTransform().Position();
  EXPECT_GT(shell.y - carriedTo.y, 0.3f) << "its pieces fly from there";
  // The carrier started five units away, so a shell put back there before being thrown would miss
  // this limit of 2.
  EXPECT_LT(glm::distance(Vec2(shell.x, shell.z), Vec2(carriedTo.x, carriedTo.z)), 2.0f);
}

TEST_F(BoomDrumcanTest, ABombCarriersDrumGoesOffAsTheLastStepOfItsDeath) {
  Json carrier = Node("targets/BombCarrier", "Carrier", {0, 0, 6});
  carrier["rotation"] = {0, 180, 0};
  Json bomb = Node("props/DrumCarried", "Bomb", {0, 0.4f, -0.38f});
  // The bomb's name and this `under` path make up the absolute path given to `boom` below and the
  // path passed to DrumAt. Renaming either, or moving the carrier to another group, means changing
  // all of them together.
  bomb["under"] = "Pelvis/Chest";
  carrier["children"] = Json::array({bomb});
  carrier["overrides"] = {{"BoomTargetController", {{"boom", "/Stage/Group1/Carrier/Pelvis/Chest/Bomb"}}}};
  ASSERT_NO_FATAL_FAILURE(Play({carrier, Target("Beside", {1.5f, 0, 6.5f}), Target("Far", {9, 0, 15})}));
  BoomDrumcan& drum = DrumAt("Group1/Carrier/Pelvis/Chest/Bomb");
  GameSeconds(1);  // walking with it on its back

  // No frame runs between this call and the checks, so the carrier's death, the drum's blast and
  // the death of Beside, about 1.6 units away, all happen inside it. The death counts of 1 and
  // then 2 in the kill calls show their order.
  EnemyAt("Group1/Carrier").Death();
  EXPECT_TRUE(drum.isUse) << "set off by the death itself";
  EXPECT_TRUE(EnemyAt("Group1/Beside").isDie);
  ASSERT_EQ(Kills().calls.size(), 2u) << "the carrier's death, then the one its drum caused";
  EXPECT_EQ(Kills().calls[0].deaths, 1);
  EXPECT_EQ(Kills().calls[1].deaths, 2);
  EXPECT_EQ(Targets().totalDieCount, 2) << "the carrier, caught in its own blast, dies once";
  const Vec3 onTheBack = drum.GetTransform().Position();
  GameSeconds(0.3);
  EXPECT_GT(Object("Group1/Carrier/Pelvis/Chest/Bomb/Shell").GetTransform().Position().y - onTheBack.y, 0.3f)
      << "blown off the carrier's back";
}

TEST_F(BoomDrumcanTest, AfterARetryEveryDrumIsWholeInPlaceWithItsDangerZoneAsAtTheStart) {
  // The three drums stand at x = 0, 1.2 and 2.4, close enough for one blast to set off the rest
  // within the second allowed below.
  Json unmarked = Drum("Unmarked", {2.4f, 0, 6});
  // Its danger zone is an object hidden from the start.
  unmarked["overrides"] = {{"BoomDrumcan", {{"boomRangeEffect", "/Stage/HiddenZone"}}}};
  ASSERT_NO_FATAL_FAILURE(
      Play({MonsterDrum("Monster", {0, 0, 6}), Target("Far", {9, 0, 15})},
           {Drum("Beside", {1.2f, 0, 6}), unmarked, {{"name", "HiddenZone"}, {"active", false}}}));
  const std::vector<std::string> drums = {"Group1/Monster", "Beside", "Unmarked"};
  std::vector<Vec3> placed;
  // Local positions are copied before the blast, as the retry must bring each drum back to exactly
  // these.
  for (const std::string& path : drums) placed.push_back(Object(path).GetTransform().LocalPosition());

  DrumAt("Group1/Monster").OnInteraction();
  GameSeconds(1);
  for (const std::string& path : drums) ASSERT_TRUE(DrumAt(path).isUse) << path << " went off in the chain";
  EXPECT_GT(glm::length(Object("Beside/Shell").GetTransform().LocalPosition()), 0.3f) << "blown apart";

  Stages().ReTry();
  Frames(1);
  // This flag is static, so it belongs to no single drum and has to be cleared by the retry. The
  // end of this test relies on that when it expects the lens to widen again.
  EXPECT_FALSE(BoomDrumcan::cameraMove);
  EXPECT_EQ(Targets().targetCount, 2) << "the drum counts again";
  for (std::size_t i = 0; i < drums.size(); ++i) {
    SCOPED_TRACE(drums[i]);
    BoomDrumcan& drum = DrumAt(drums[i]);
    EXPECT_FALSE(drum.isUse);
    EXPECT_TRUE(drum.interactions.empty());
    EXPECT_EQ(drum.index, 0);
    EXPECT_FALSE(drum.effect->ActiveSelf());
    EXPECT_LT(glm::distance(drum.GetTransform().LocalPosition(), placed[i]), 1e-4f);
    GameObject& self = drum.GetGameObject();
    for (std::size_t c = 0; c < self.ChildCount(); ++c) {
      SCOPED_TRACE(self.Child(c).Name());
      // In a whole drum the pieces sit at the drum's own origin, so a local position of about zero
      // means put together again.
      EXPECT_LT(glm::length(self.Child(c).GetTransform().LocalPosition()), 1e-4f);
      if (Rigidbody* piece = self.Child(c).GetComponent<Rigidbody>()) {
        // Being back in place is not enough: a piece still free or still moving would drift off in
        // the next frames.
        EXPECT_EQ(piece->Constraints(), RigidbodyConstraints::FreezeAll);
        EXPECT_LT(glm::length(piece->Velocity()), 1e-4f);
      }
    }
  }
  EXPECT_TRUE(DrumAt("Group1/Monster").boomRangeEffect->ActiveSelf());
  EXPECT_TRUE(DrumAt("Beside").boomRangeEffect->ActiveSelf());
  // The retry restores the state each zone had at the start; switching every zone on would pass
  // the two checks above and fail this one.
  EXPECT_FALSE(DrumAt("Unmarked").boomRangeEffect->ActiveSelf()) << "hidden at the start, hidden again";

  // The next attempt widens the camera again at its first blast.
  StartStage();
  // The lens is set by hand so that the peak measured below starts from a known width.
  Cameras().SetFieldOfView(VirtualCameraType::Default, PlainFov);
  DrumAt("Beside").OnInteraction();
  EXPECT_NEAR(WidestFovOver(1), PlainFov + ExplosiveDrum::CameraWidening, 0.05f);
}

}  // namespace
}  // namespace sa::test
