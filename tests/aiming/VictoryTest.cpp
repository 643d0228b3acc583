#include <gtest/gtest.h>

#include <string>

#include "core/Utility.h"
#include "support/AgentFixture.h"

namespace sa::test {
namespace {

struct VictoryCase {
  const char* name;
  bool pass;
};

class VictoryTest : public AgentFixture, public ::testing::WithParamInterface<VictoryCase> {};

// The advance step ends with `Utility::TimeReset`, so the time scale the last kill left (0.75)
// going back to 1 marks the moment the stage flow moved on.
TEST_P(VictoryTest, TheFlowMovesOnAFifthOfASecondIntoTheVictoryWithPassElseWhenItEnds) {
  StartRange();
  Game().pass = GetParam().pass;
  Utility::SetTimeScale(Utility::MonsterDieTimeScale);
  Hands().Victory();
  EXPECT_FALSE(Hands().leftGuns->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Hands().rightGuns->GetGameObject().ActiveSelf());
  Animator& animator = *Hands().animator;
  FramesWhile([&] { return !animator.IsInState("Win"); }, 10);
  ASSERT_TRUE(animator.IsInState("Win"));
  const double entered = GameTime();
  EXPECT_EQ(Sounds("Victory").size(), GetParam().pass ? 1u : 0u);

  if (GetParam().pass) {
    FramesWhile([&] { return TimeScale() != Utility::DefualtTimeScale; }, 600);
    EXPECT_NEAR(GameTime() - entered, 0.2, Utility::MonsterDieTimeScale / 60 + 1e-4);
    EXPECT_TRUE(animator.IsInState("Win")) << "well before the animation ends";
    return;
  }
  // Still slow on every frame the victory plays or fades out; back to 1 on the frame it is left.
  FramesWhile([&] { return animator.IsInTransition(); }, 60);
  bool leaving = false;
  for (int frame = 0; frame < 600; ++frame) {
    const bool wasFading = animator.IsInTransition();
    Frames(1);
    leaving = wasFading && !animator.IsInTransition();
    if (leaving) break;
    ASSERT_FLOAT_EQ(TimeScale(), Utility::MonsterDieTimeScale) << "frame " << frame;
  }
  ASSERT_TRUE(leaving);
  EXPECT_FLOAT_EQ(TimeScale(), Utility::DefualtTimeScale);
  EXPECT_GT(GameTime() - entered, 2.0) << "after the whole victory clip";
}

INSTANTIATE_TEST_SUITE_P(PassSwitch, VictoryTest,
                         ::testing::Values(VictoryCase{"Pass", true}, VictoryCase{"NoPass", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sa::test
