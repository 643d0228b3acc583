/*
 * Follows a shot from the released stroke to the bullet. The release tests run the real animator
 * and check when the shot leaves and from which hand, or that an open tutorial panel blocks it.
 * The moment tests call the firing behaviour directly with chosen normalized times, and the
 * registry tests build that behaviour from JSON fields. Shots are counted through the player's
 * bullet list, so a missing or a doubled shot both show up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "aiming/AgentBehaviours.h"
#include "aiming/PlayerFireAnimation.h"
#include "core/Utility.h"
#include "support/AgentFixture.h"
#include "ui/TutorialPanel.h"

namespace sa::test {
namespace {

struct SideCase {
  const char* name;
  std::vector<Vec3> path;
  bool right;
  const char* state;  ///< the firing state the animator plays
};

class ReleaseTest : public AgentFixture, public ::testing::WithParamInterface<SideCase> {};

TEST_P(ReleaseTest, AReleaseFiresOnceHalfwayThroughTheFiringAnimationOnTheStrokesSide) {
  const SideCase& side = GetParam();
  StartRange();
  // Time is slowed first, as it is while drawing, so the release has to change the scale itself to
  // pass the check below.
  Utility::SetTimeScale(Utility::slowTimeScale);
  Player().FireAction(StrokeAlong(side.path));
  EXPECT_EQ(Player().state, STATE::FIRE);
  EXPECT_FLOAT_EQ(TimeScale(), Utility::fireTimeScale);
  EXPECT_FALSE(Player().isLastAttack) << "lives are left in the range";
  EXPECT_EQ(Hands().IsRightGun(), side.right);
  EXPECT_EQ(Hands().leftGuns->GetGameObject().ActiveSelf(), !side.right);
  // A second release while the first shot is on its way is refused, and its stroke not taken.
  Player().FireAction(StrokeAlong({{0, 1.2f, 5}, {0, 1.2f, 9}}));
  // The refused stroke has a different path, so a match with the first path proves that it did not
  // overwrite the stroke waiting to be fired.
  EXPECT_EQ(Player().releasedStroke.points, side.path);

  // The animator enters the firing state on the next frame; its clip lasts 0.6 s.
  Frames(1);
  ASSERT_TRUE(Hands().animator->IsInState(side.state)) << Hands().animator->CurrentStateName();
  // Stops a little short of the halfway point, so that the empty bullet list shows the shot is
  // tied to the animation and not to the release.
  FramesWhile([&] { return Hands().animator->NormalizedTime() < 0.45f; }, 60);
  EXPECT_TRUE(Player().playerBullet.empty()) << "not before the firing moment";
  EXPECT_EQ(Player().state, STATE::FIRE);
  // The wait also ends when the state is left, so an animation that finishes without a shot fails
  // on the bullet count instead of running on to the frame limit.
  FramesWhile([&] { return Hands().animator->IsInState(side.state) && Player().playerBullet.empty(); }, 60);
  ASSERT_EQ(Player().playerBullet.size(), 1u);
  EXPECT_GE(Hands().animator->NormalizedTime(), 0.5f);
  EXPECT_EQ(Player().state, STATE::IDLE);
  Seconds(1);
  EXPECT_EQ(Player().playerBullet.size(), 1u) << "one shot per release";
}

INSTANTIATE_TEST_SUITE_P(
    Sides, ReleaseTest,
    ::testing::Values(SideCase{"Right", {{1, 1.2f, -4}, {4, 1.2f, -4}, {8, 1.2f, -4}}, true, "RightShot"},
                      SideCase{"Left", {{-1, 1.2f, -4}, {-2, 1.2f, -4}, {-3, 1.2f, -4}}, false, "LeftShot"}),
    [](const auto& info) { return std::string(info.param.name); });

class TutorialReleaseTest : public AgentFixture {};

// The open panel must stop the release before anything changes: the state stays idle, the slow
// scale is kept, and a full second later there is still no bullet.
TEST_F(TutorialReleaseTest, AReleaseWhileTheTutorialPanelIsOpenFiresNothingAndKeepsTheTimeScale) {
  StartRange();
  TutorialPanel::Instance()->isPanelOpen = true;
  Utility::SetTimeScale(Utility::slowTimeScale);
  Player().FireAction(StrokeAlong({{1, GunHeight, -4}, {4, GunHeight, -4}}));
  EXPECT_EQ(Player().state, STATE::IDLE);
  EXPECT_FLOAT_EQ(TimeScale(), Utility::slowTimeScale);
  Seconds(1);
  EXPECT_TRUE(Player().playerBullet.empty());
}

/// One run of the firing state: the normalized times its updates see, and where it fires.
struct MomentCase {
  const char* name;
  float fireTime;
  std::vector<float> updates;
  // With -1 no index ever matches, so each update is expected to add no bullet.
  int firedAtUpdate;  ///< index into `updates`, -1 for never
};

class FiringMomentTest : public AgentFixture, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(FiringMomentTest, FiresOnceOnTheFirstUpdateAtOrPastTheFiringMoment) {
  const MomentCase& moment = GetParam();
  StartRange();
  SetPath({{1, GunHeight, -4}, {8, GunHeight, -4}});
  // This behaviour belongs to the test and not to the animator, and no frames run during the
  // passes, so the state times it sees are exactly the listed ones.
  PlayerFireAnimation behaviour;
  behaviour.fireTime = moment.fireTime;
  Animator& animator = *Hands().animator;
  // Two passes of the state: entering again arms it again.
  for (int pass = 0; pass < 2; ++pass) {
    behaviour.OnStateEnter(animator, StateInfo{.name = "RightShot", .normalizedTime = 0});
    for (std::size_t i = 0; i < moment.updates.size(); ++i) {
      // Growth is compared rather than the total, because the second pass starts with the first
      // pass's bullet already counted.
      const std::size_t before = Player().playerBullet.size();
      behaviour.OnStateUpdate(animator, StateInfo{.name = "RightShot", .normalizedTime = moment.updates[i]});
      EXPECT_EQ(Player().playerBullet.size() - before, static_cast<int>(i) == moment.firedAtUpdate ? 1u : 0u)
          << "pass " << pass << ", update " << i;
    }
  }
}

// In Halfway, 0.1 and 0.3 are below 0.5, the update at exactly 0.5 fires as index 2, and 0.7 and
// 1.2 add nothing. StartsPastTheMoment fires on its first update, since a skipped moment is caught
// up and not lost.
INSTANTIATE_TEST_SUITE_P(Moments, FiringMomentTest,
                         ::testing::Values(MomentCase{"Halfway", 0.5f, {0.1f, 0.3f, 0.5f, 0.7f, 1.2f}, 2},
                                           MomentCase{"StartsPastTheMoment", 0.5f, {0.8f, 0.9f}, 0},
                                           MomentCase{"NeverReached", 0.5f, {0.1f, 0.2f, 0.49f}, -1},
                                           MomentCase{"DesignerMoment", 0.25f, {0.2f, 0.3f, 0.6f}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FactoryCase {
  const char* name;
  const char* fields;
  bool made;
  // Compared only when the behaviour is made; the refused cases leave it at 0.
  float fireTime;
};

class AgentBehaviourRegistryTest : public ::testing::TestWithParam<FactoryCase> {};

TEST_P(AgentBehaviourRegistryTest, TheFiringBehaviourTakesOnlyANumericFireTime) {
  StateBehaviourRegistry registry;
  RegisterAgentBehaviours(registry);
  ASSERT_NE(registry.Find("PlayerVictoryAction"), nullptr);
  const auto* factory = registry.Find("PlayerFireAnimation");
  ASSERT_NE(factory, nullptr);
  auto made = (*factory)(Json::parse(GetParam().fields));
  ASSERT_EQ(static_cast<bool>(made), GetParam().made);
  // A refused set of fields yields no behaviour to inspect, so those cases end here.
  if (!made) return;
  auto* fire = dynamic_cast<PlayerFireAnimation*>(made.Value().get());
  ASSERT_NE(fire, nullptr);
  EXPECT_FLOAT_EQ(fire->fireTime, GetParam().fireTime);
  EXPECT_FALSE(fire->isFire);
}

// Empty fields give the default of 0.5. The behaviour does have an isFire member, but content may
// not set it, so naming it is refused just as text in place of a number is.
INSTANTIATE_TEST_SUITE_P(Fields, AgentBehaviourRegistryTest,
                         ::testing::Values(FactoryCase{"Default", "{}", true, 0.5f},
                                           FactoryCase{"FireTime", R"({"fireTime": 0.3})", true, 0.3f},
                                           FactoryCase{"NotANumber", R"({"fireTime": "late"})", false, 0},
                                           FactoryCase{"UnknownField", R"({"isFire": true})", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sa::test
