#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "platform/vcam/CameraBrain.h"

namespace sa::test {
namespace {

using Type = VirtualCameraType;

class VictoryCameraTest : public CameraFixture {
 protected:
  /// A kill 8 units ahead and to the right of the agent, who faces +z from the origin.
  GameObject& KillAhead() {
    GameObject& enemy = engine.GetWorld().CreateObject("Enemy");
    enemy.GetTransform().SetPosition({3, 0, 8});
    TargetManager::Instance()->lastDeadTarget = &enemy;
    return enemy;
  }
};

// Placed, not following: behind and above the agent on the far side from the kill, looking
// towards the kill, and it stays there while the agent moves off.
TEST_F(VictoryCameraTest, StandsBehindTheAgentLookingOverHimAtTheKill) {
  KillAhead();
  LeaveTitle();
  Cameras().PlayerVictory();
  Frames(1);
  VirtualCamera& victory = Camera(Type::Victory);
  EXPECT_EQ(victory.Follow().Get(), nullptr);
  EXPECT_EQ(victory.LookAt().Get(), nullptr);
  const Vec3 at = victory.GetTransform().Position();
  const Vec3 towardsKill = glm::normalize(Vec3{3, 0, 8});
  EXPECT_LT(glm::dot(Vec3{at.x, 0, at.z}, towardsKill), 0) << "behind the agent";
  EXPECT_GT(at.y, 1.8f) << "above his head";
  EXPECT_GT(glm::dot(victory.GetTransform().Forward(), towardsKill), 0.5f) << "looking towards the kill";

  player->GetTransform().SetPosition({5, 0, 0});
  GameSeconds(0.5);
  EXPECT_EQ(victory.GetTransform().Position(), at);
}

// The play camera's blend is longer than the victory cut-scene: the victory blends in faster,
// arrives while the cut-scene still holds it, and play gets its own blend back afterwards.
TEST_F(VictoryCameraTest, ArrivesInsideItsCutSceneAndGivesThePlayBlendBack) {
  KillAhead();
  LeaveTitle();
  const CameraBlendDef play = engine.Cameras().DefaultBlend();
  ASSERT_GT(play.duration, 1.9f) << "the case this guards against";
  Cameras().PlayerVictory();
  Frames(1);
  EXPECT_EQ(Live(), &Camera(Type::Victory));
  EXPECT_LT(engine.Cameras().DefaultBlend().duration, 1.0f);
  GameSeconds(1.0);
  EXPECT_TRUE(Timeline(CameraTimeLineType::Victory).IsPlaying());
  EXPECT_FALSE(engine.Cameras().IsBlending()) << "the victory view is reached inside the cut-scene";
  GameSeconds(1.2);
  EXPECT_FALSE(Timeline(CameraTimeLineType::Victory).IsPlaying());
  EXPECT_EQ(engine.Cameras().DefaultBlend().duration, play.duration);
  EXPECT_EQ(engine.Cameras().DefaultBlend().style, play.style);
}

}  // namespace
}  // namespace sa::test
