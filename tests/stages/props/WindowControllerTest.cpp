#include <gtest/gtest.h>

#include <vector>

#include "PropsFixture.h"
#include "platform/physics/Rigidbody.h"
#include "stages/WindowController.h"

namespace sa::test {
namespace {

class WindowControllerTest : public PropsFixture {
 protected:
  WindowController& Window() { return Yard<WindowController>("Window"); }
  std::vector<GameObject*> Shards() {
    std::vector<GameObject*> shards;
    GameObject& holder = *Window().windows;
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) shards.push_back(&holder.Child(i));
    return shards;
  }
  std::vector<Vec3> Positions() {
    std::vector<Vec3> at;
    for (GameObject* shard : Shards()) at.push_back(shard->GetTransform().Position());
    return at;
  }
  /// A shot from between the agent and the window through the pane.
  void ShootThroughThePane() {
    SetPath({{0, GunHeight, -3.6f}, {0, GunHeight, -1}});
    Player().Fire();
    Frames(12);
  }
  /// Checks the window shattered: pane gone, shards shown and loose.
  void ExpectShattered() {
    WindowController& window = Window();
    EXPECT_TRUE(window.isUse);
    EXPECT_FALSE(window.full->ActiveSelf());
    EXPECT_TRUE(window.windows->ActiveSelf());
    for (GameObject* shard : Shards()) {
      SCOPED_TRACE(shard->Name());
      EXPECT_FALSE(shard->GetComponent<Rigidbody>()->IsKinematic());
    }
  }
  /// The mean of the shards' moves along +z (away from the agent, who faces +z) since `before`.
  float MeanMoveAhead(const std::vector<Vec3>& before) {
    const std::vector<Vec3> after = Positions();
    float sum = 0;
    for (std::size_t i = 0; i < after.size(); ++i) sum += after[i].z - before[i].z;
    return sum / static_cast<float>(after.size());
  }
};

// The window stands 0.9 ahead of the agent; the leap carries it 1.5 forward through the pane.
TEST_F(WindowControllerTest, TheAgentsOwnLeapBreaksItAsABulletWould) {
  StartYard();
  Frames(10);
  ASSERT_FALSE(Window().isUse);
  const std::vector<Vec3> whole = Positions();
  int landings = 0;
  Hands().PlayerWindowJump([&landings] { ++landings; }, false, 0.5f);
  ASSERT_LT(FramesWhile([&] { return !Window().isUse; }, 120), 120) << "the leap reaches the pane";

  ExpectShattered();
  const auto glass = Sounds("GlassBreak");
  ASSERT_EQ(glass.size(), 1u);
  EXPECT_FLOAT_EQ(glass[0].volume, 0.7f);
  EXPECT_FLOAT_EQ(glass[0].pitch, 0.9f);
  Frames(9);
  EXPECT_GT(MeanMoveAhead(whole), 0.1f) << "the shards fly away from the agent";
  FramesWhile([&] { return landings == 0; }, 120);
  EXPECT_EQ(landings, 1);
  EXPECT_EQ(Sounds("GlassBreak").size(), 1u) << "broken once";
}

// The registry's prop is what the victory camera turns to; a pane shot through on the way to
// the last kill must not take its place.
TEST_F(WindowControllerTest, ABulletBreaksItWithoutMakingItTheCamerasProp) {
  StartYard();
  const std::size_t pulses = Pulses();
  ShootThroughThePane();
  ExpectShattered();
  EXPECT_EQ(Targets().interactionTarget.Get(), nullptr);
  EXPECT_EQ(Pulses(), pulses + 2) << "the shot's and the breaking pane's";
}

TEST_F(WindowControllerTest, IsWholeAgainAfterARetryAndShattersFromItsPaneOnceMore) {
  StartYard();
  const std::vector<Vec3> whole = Positions();
  ShootThroughThePane();
  Seconds(1.5f);
  ASSERT_GT(glm::distance(Positions()[0], whole[0]), 0.3f) << "the shards have fallen away";

  ResetStage();
  WindowController& window = Window();
  EXPECT_FALSE(window.isUse);
  EXPECT_TRUE(window.full->ActiveSelf());
  EXPECT_FALSE(window.windows->ActiveSelf());
  const std::vector<Vec3> reset = Positions();
  for (std::size_t i = 0; i < reset.size(); ++i) {
    SCOPED_TRACE(Shards()[i]->Name());
    EXPECT_TRUE(math::ApproxEqual(reset[i], whole[i])) << "back in the pane";
    EXPECT_TRUE(Shards()[i]->GetComponent<Rigidbody>()->IsKinematic());
  }

  Frames(2);
  ShootThroughThePane();
  ExpectShattered();
  EXPECT_EQ(Sounds("GlassBreak").size(), 2u);
}

}  // namespace
}  // namespace sa::test
