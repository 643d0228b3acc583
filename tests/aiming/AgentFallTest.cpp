#include <gtest/gtest.h>

#include "aiming/PlayerAnimatorController.h"
#include "aiming/PlayerController.h"
#include "bot/Autoplayer.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameFixture.h"
#include "targets/RagdollController.h"

namespace sa::test {
namespace {

/// Level 4 of the real game left alone after its first touch: its targets fill their gauges and
/// shoot the agent, who must fall, not freeze standing.
class AgentFallTest : public GameFixture {};

TEST_F(AgentFallTest, AShotAgentFallsAsARagdollAndStandsAgainOnRetry) {
  StoreProgress(4, 3);
  LoadGame();
  StartStage();
  PlayerController& agent = *PlayerController::Instance();
  RagdollController* ragdoll = agent.ragdoll.Get();
  ASSERT_NE(ragdoll, nullptr) << "the agent's ragdoll is wired";
  ASSERT_EQ(ragdoll->ragdoolRigidbody.size(), 13u);
  GameObject& pelvis = *agent.GetGameObject().FindChild("Pelvis");
  const float scale = agent.GetTransform().LocalScale().y;
  for (const auto& part : ragdoll->ragdoolRigidbody)
    EXPECT_TRUE(part->IsKinematic()) << "animated while alive";

  ASSERT_TRUE(FramesUntil([&] { return Stages().currentStageFailed; }, 60 * 90)) << "never shot";
  const float standing = pelvis.GetTransform().Position().y;
  Seconds(2);
  for (const auto& part : ragdoll->ragdoolRigidbody) EXPECT_FALSE(part->IsKinematic());
  EXPECT_FALSE(PlayerAnimatorController::Instance()->animator->IsEnabled());
  EXPECT_LT(pelvis.GetTransform().Position().y, standing - 0.4f * scale) << "the agent fell";

  // Retry from the failed panel, as a player presses it: the agent stands as before, animated.
  bot::Autoplayer player(engine, bot::AutoplayerDef{.followPanels = true, .retryOnFailure = true});
  ASSERT_TRUE(
      FramesUntil([&] { return !Stages().currentStageFailed && Game().state == PlayerState::Menu; }, 1200));
  player.Abort();
  Frames(2);
  for (const auto& part : ragdoll->ragdoolRigidbody) EXPECT_TRUE(part->IsKinematic());
  EXPECT_TRUE(PlayerAnimatorController::Instance()->animator->IsEnabled());
  EXPECT_NEAR(pelvis.GetTransform().Position().y, standing, 0.05f) << "standing again";
}

}  // namespace
}  // namespace sa::test
