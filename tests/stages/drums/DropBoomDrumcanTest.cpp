/*
 * Checks the drum that explodes in two steps: the first OnInteraction only lets it go, and it
 * bursts when it lands, or at once if a second one reaches it in the air. The tests hang it on a
 * hook or stand it on a shelf, wait for isUse within a bounded number of frames, then read where
 * it burst and what the blast did to nearby bodies. Its camera flag is static and separate from
 * BoomDrumcan's. A retry must restore both the drum's place and the frozen body that holds it
 * there.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "DrumFixture.h"
#include "platform/animation/Animator.h"

namespace sa::test {
namespace {

using DropBoomDrumcanTest = DrumFixture;

/// Where the hooked drum hangs: the hook's object stands on the ground at (0, 0, 6).
constexpr Vec3 HookAt{0, 0, 6};

/// Shots at a hooked drum.
struct DropCase {
  const char* name;
  int shots;
  bool inTheAir;  ///< it bursts in the air, at the second shot, rather than on landing
};

class DropShotTest : public DrumFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropShotTest, ShotOnceItFallsAndBurstsOnTheGroundShotTwiceItBurstsInTheAir) {
  const DropCase& drop = GetParam();
  ASSERT_NO_FATAL_FAILURE(Play({Target("Under", {1.5f, 0, 6}), Target("Far", {9, 0, 15})},
                               {Node("props/DrumOnHook", "Hook", HookAt)}));
  DropBoomDrumcan& drum = DropAt("Hook/Drum");
  const Transform& at = drum.GetTransform();
  // `at` is a reference and follows the drum as it falls, while `hanging` is a copy of the height
  // it started from.
  const float hanging = at.Position().y;
  // Held long enough for its still body to fall asleep: the shot must still bring it down.
  GameSeconds(3);

  drum.OnInteraction();
  EXPECT_EQ(drum.count, 1);
  EXPECT_FALSE(drum.isUse) << "the first shot only lets it go";
  EXPECT_EQ(drum.rigidbody->Constraints(), RigidbodyConstraints::None);
  GameSeconds(0.1);
  EXPECT_LT(at.Position().y, hanging - 0.02f) << "falling";
  EXPECT_FALSE(drum.isUse);

  if (drop.shots == 2) drum.OnInteraction();
  // In the two-shot case the drum has already burst inside the second call, so the condition is
  // false before any frame runs and the count is 0.
  const int frames = FramesWhile([&] { return !drum.isUse; }, 180);
  ASSERT_TRUE(drum.isUse) << "went off within " << frames << " frames";
  const float burstAt = at.Position().y;
  // The limits of 0.5 and 0.2 leave a gap, so a burst in the air cannot pass for one on landing,
  // or the other way round.
  if (drop.inTheAir) {
    EXPECT_EQ(frames, 0) << "at the second shot";
    EXPECT_GT(burstAt, 0.5f);
  } else {
    EXPECT_LT(burstAt, 0.2f) << "on landing";
  }
  EXPECT_TRUE(drum.effect->ActiveSelf());
  EXPECT_FALSE(drum.boomRangeEffect->ActiveSelf());
  EXPECT_TRUE(EnemyAt("Group1/Under").isDie);
  EXPECT_FALSE(EnemyAt("Group1/Far").isDie);
  EXPECT_TRUE(DropBoomDrumcan::cameraMove);
  EXPECT_FALSE(BoomDrumcan::cameraMove) << "each kind widens the camera for itself";
}

INSTANTIATE_TEST_SUITE_P(Drums, DropShotTest,
                         ::testing::Values(DropCase{"ShotOnce", 1, false}, DropCase{"ShotTwice", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DropBoomDrumcanTest, AShelvedDrumTipsOffItsShelfAndBurstsWhereItLands) {
  ASSERT_NO_FATAL_FAILURE(Play({Target("Far", {9, 0, 15})}, {Node("props/DrumOnShelf", "Shelf", {0, 0, 6})}));
  DropBoomDrumcan& drum = DropAt("Shelf/Drum");
  const Vec3 onShelf = drum.GetTransform().Position();
  drum.OnInteraction();
  FramesWhile([&] { return !drum.isUse; }, 240);
  ASSERT_TRUE(drum.isUse);
  const Vec3 burst = drum.GetTransform().Position();
  // It tumbles as it falls, so its foot is anywhere from the ground to a drum's height above it.
  EXPECT_LT(burst.y, onShelf.y - 0.3f) << "on the ground, not on the shelf";
  // The drum has to leave the shelf towards positive z; one that dropped straight down would fail
  // here.
  EXPECT_GT(burst.z, onShelf.z) << "off the front edge";
}

TEST_F(DropBoomDrumcanTest, ItsBlastNeverSwitchesABodyOutOfKinematicMode) {
  // Along the ground from the hook at (0, 0, 6), Near is 1.5 units away, Beyond 3.4 and the crate
  // 1, so only Beyond lies outside the kill range of 3.
  ASSERT_NO_FATAL_FAILURE(
      Play({Target("Near", {1.5f, 0, 6}), Target("Beyond", {3.4f, 0, 6}), Target("Far", {9, 0, 15})},
           {Node("props/DrumOnHook", "Hook", HookAt), Crate("Crate", {-1, 0, 6})}));
  DropBoomDrumcan& drum = DropAt("Hook/Drum");
  // Burst where it hangs, so the distances are those of the hook.
  drum.OnInteraction();
  // The second call follows with no frame between, so the drum has not begun to fall when it
  // bursts.
  drum.OnInteraction();
  ASSERT_TRUE(drum.isUse);

  EXPECT_TRUE(EnemyAt("Group1/Near").isDie);
  EXPECT_FALSE(Object("Group1/Near").GetComponent<Animator>()->IsEnabled());
  // Here the two kinds of drum differ: BoomDrumcan's blast makes the bodies it reaches
  // non-kinematic, while this one changes only their constraints, even for an enemy it kills.
  EXPECT_TRUE(BodyAt("Group1/Near").IsKinematic());
  EXPECT_EQ(BodyAt("Group1/Near").Constraints(), RigidbodyConstraints::None);

  EXPECT_FALSE(EnemyAt("Group1/Beyond").isDie);
  EXPECT_TRUE(BodyAt("Group1/Beyond").IsKinematic());
  EXPECT_EQ(BodyAt("Group1/Beyond").Constraints(), RigidbodyConstraints::FreezeAll) << "only stilled";

  // A kinematic body ignores forces, so the crate is not thrown although its constraints are
  // lifted.
  EXPECT_TRUE(BodyAt("Crate").IsKinematic());
  EXPECT_EQ(BodyAt("Crate").Constraints(), RigidbodyConstraints::None);
}

TEST_F(DropBoomDrumcanTest, AfterARetryTheDrumHangsWholeOnItsHookAndFallsAgain) {
  ASSERT_NO_FATAL_FAILURE(Play({Target("Far", {9, 0, 15})}, {Node("props/DrumOnHook", "Hook", HookAt)}));
  DropBoomDrumcan& drum = DropAt("Hook/Drum");
  const Vec3 hanging = drum.GetTransform().LocalPosition();
  drum.OnInteraction();
  FramesWhile([&] { return !drum.isUse; }, 180);
  ASSERT_TRUE(drum.isUse);
  // Half a second lets the pieces fly apart, so the retry has something to put back.
  GameSeconds(0.5);

  Stages().ReTry();
  Frames(1);
  EXPECT_FALSE(drum.isUse);
  EXPECT_EQ(drum.count, 0);
  EXPECT_FALSE(DropBoomDrumcan::cameraMove);
  EXPECT_TRUE(drum.boomRangeEffect->ActiveSelf());
  EXPECT_FALSE(drum.effect->ActiveSelf());
  EXPECT_LT(glm::distance(drum.GetTransform().LocalPosition(), hanging), 1e-4f);
  // The frozen constraints are what keep the drum in the air; the first shot clears them to let it
  // fall.
  EXPECT_EQ(drum.rigidbody->Constraints(), RigidbodyConstraints::FreezeAll) << "held up again";
  GameObject& self = drum.GetGameObject();
  for (std::size_t c = 0; c < self.ChildCount(); ++c) {
    SCOPED_TRACE(self.Child(c).Name());
    EXPECT_LT(glm::length(self.Child(c).GetTransform().LocalPosition()), 1e-4f);
    if (Rigidbody* piece = self.Child(c).GetComponent<Rigidbody>()) {
      EXPECT_TRUE(piece->IsKinematic()) << "riding the drum again";
    }
  }
  // The position is checked again after half a second to show that the drum is held there, not
  // merely placed there and about to drop.
  GameSeconds(0.5);
  EXPECT_LT(glm::distance(drum.GetTransform().LocalPosition(), hanging), 1e-4f) << "still hanging";

  StartStage();
  // One call is enough to test the reset count: had it stayed at 1, this would act as a second
  // shot and burst the drum in the air, failing the height check below.
  drum.OnInteraction();
  FramesWhile([&] { return !drum.isUse; }, 180);
  EXPECT_TRUE(drum.isUse) << "fell and burst again";
  EXPECT_LT(drum.GetTransform().Position().y, 0.2f);
}

}  // namespace
}  // namespace sa::test
