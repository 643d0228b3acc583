#include <gtest/gtest.h>

#include <string>

#include "RoadScriptFixture.h"
#include "aiming/PlayerCarController.h"
#include "camera/VirtualCameraManager.h"
#include "core/Utility.h"
#include "platform/vcam/VirtualCamera.h"
#include "stages/end/EndCarForward.h"
#include "stages/end/EndEvent16.h"
#include "ui/ShownScreen.h"

namespace sa::test {
namespace {

/// One end script of the vehicle stages: when the cleared panel opens and where the car goes.
struct RoadEndCase {
  const char* name;
  RoadStage stage;
  double seconds;  ///< game seconds from the end script's start to the cleared panel
  Vec3 carLater;   ///< the car's world position 3 s after the end script starts (X only when `xOnly`)
  bool xOnly;
};

void PrintTo(const RoadEndCase& c, std::ostream* out) { *out << c.name; }

class RoadEndTest : public RoadScriptFixture, public ::testing::WithParamInterface<RoadEndCase> {
 protected:
  bool Cleared() { return ShownScreen::Now().screen == UiScreen::Cleared; }
  /// Kills the one target and runs the end script as the victory animation's end does.
  void Clear() {
    KillGroup(0);
    Utility::TimeReset();
    ASSERT_TRUE(Stages().IsEndEvent());
  }
};

TEST_P(RoadEndTest, TheCarLeavesAndTheStageCompletesOnItsTimer) {
  const RoadEndCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(c.stage));
  GameSeconds(1);
  const double start = GameTime();
  ASSERT_NO_FATAL_FAILURE(Clear());
  HeadlessRunner(engine).Run(100000, [&] { return !Cleared() && GameTime() - start < 10; });
  ASSERT_TRUE(Cleared());
  EXPECT_NEAR(GameTime() - start, c.seconds, 1.5 / 60);
  EXPECT_TRUE(engine.Tweens().IsTweening(CarBody())) << "the panel does not wait for the car";
  GameSeconds(3 - (GameTime() - start));
  if (c.xOnly) {
    EXPECT_NEAR(CarBody().Position().x, c.carLater.x, 0.05f);
  } else {
    EXPECT_LT(glm::distance(CarBody().Position(), c.carLater), 1e-3f);
  }
  EXPECT_TRUE(CarShown());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, RoadEndTest,
    ::testing::Values(
        // From (-10.17, 1.56, 7.67) to the agent: 7.7 units at 5 a second, 1.54 s.
        RoadEndCase{"EndEvent16",
                    {.start = Component("StartEvent16"), .end = Component("EndEvent16"), .groups = {{1}}},
                    1.5,
                    EndEvent16::PickUp,
                    false},
        // From x 0.8 (after the drive in) at 10 a second: x 30.8 three seconds later.
        RoadEndCase{"EndCarForward",
                    {.start = Component("StartEvent19"),
                     .end = Component("EndCarForward"),
                     .isCarStage = true,
                     .groups = {{1}}},
                    EndCarForward::CompleteSeconds,
                    {0.8f + 3 * EndCarForward::DriveSpeed, 0, 0},
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadScriptFixture, EndCarForwardLetsTheEndCameraGoAndRaisesIt) {
  ASSERT_NO_FATAL_FAILURE(Start({.start = Component("StartEvent19"),
                                 .end = Component("EndCarForward"),
                                 .isCarStage = true,
                                 .groups = {{1}}}));
  GameSeconds(1.5);
  VirtualCamera& camera = *Cameras().GetCamera(VirtualCameraType::CarEndCamera);
  ASSERT_TRUE(camera.Follow().Get()) << "follows the agent until the end";
  KillGroup(0);
  Utility::TimeReset();
  ASSERT_TRUE(Stages().IsEndEvent());
  EXPECT_FALSE(camera.Follow().Get());
  GameSeconds(1.1);
  EXPECT_NEAR(camera.GetTransform().LocalPosition().y, EndCarForward::CameraHeight, 1e-3f);
}

}  // namespace
}  // namespace sa::test
