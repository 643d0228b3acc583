#include <gtest/gtest.h>

#include "KillFixture.h"
#include "platform/vcam/CameraBody.h"

namespace sa::test {
namespace {

class CameraHandOverTest : public KillFixture {
 protected:
  const FollowBody& Body() { return *DefaultCamera().GetFollowBody(); }
  GameObject* Follow() { return DefaultCamera().Follow().Get(); }
  GameObject* LookAt() { return DefaultCamera().LookAt().Get(); }
};

TEST_F(CameraHandOverTest, TheDefaultCameraLetsTheAgentGoRoundTheCornerAndTakesItUpAgainDamped) {
  ASSERT_NO_FATAL_FAILURE(StartWith("KillEvent11"));
  GameObject& agent = Player().GetGameObject();
  const float heightDamping = Body().positionDamping.y;
  KillGroup(0);
  GameSeconds(3);
  ASSERT_TRUE(Armed(1));
  EXPECT_EQ(Follow(), &agent) << "phase 0 leaves the camera alone";

  KillGroup(1);
  EXPECT_EQ(Follow(), nullptr);
  EXPECT_EQ(LookAt(), nullptr);
  const Vec3 cameraAtClear = DefaultCamera().GetTransform().Position();

  // The run to the corner (0.5 s) and round it (1 s): the camera holds its place.
  GameSeconds(1.45);
  EXPECT_EQ(Follow(), nullptr);
  EXPECT_LT(glm::distance(DefaultCamera().GetTransform().Position(), cameraAtClear), 1e-4f);
  EXPECT_NE(glm::distance(AgentPosition(), Vec3{-11.28f, 1.6f, -0.9f}), 0.0f) << "still on the way";

  // 0.1 s after the last corner it takes the agent up again, damped, while the agent runs on.
  GameSeconds(0.1);
  EXPECT_EQ(Follow(), nullptr) << "not before the pause is over";
  GameSeconds(0.1);
  EXPECT_EQ(Follow(), &agent);
  EXPECT_EQ(LookAt(), &agent);
  EXPECT_FLOAT_EQ(Body().positionDamping.x, 1);
  EXPECT_FLOAT_EQ(Body().positionDamping.z, 1);
  EXPECT_FLOAT_EQ(Body().yawDamping, 1);
  EXPECT_FLOAT_EQ(Body().positionDamping.y, heightDamping) << "height keeps its damping";
  EXPECT_EQ(Game().state, PlayerState::Move);
  EXPECT_FALSE(AnyArmed(2));

  // On arrival the third group is armed and the camera is made rigid.
  GameSeconds(1.5);
  EXPECT_LT(glm::distance(AgentPosition(), Vec3{-16.94f, 1.6f, -0.9f}), 0.01f);
  EXPECT_TRUE(Armed(2));
  EXPECT_FLOAT_EQ(Body().positionDamping.x, 0);
  EXPECT_FLOAT_EQ(Body().positionDamping.z, 0);
  EXPECT_FLOAT_EQ(Body().yawDamping, 0);
  EXPECT_EQ(Follow(), &agent);
}

}  // namespace
}  // namespace sa::test
