#include <gtest/gtest.h>

#include <string>

#include "RoadScriptFixture.h"

namespace sa::test {
namespace {

/// A designer's own layout that leaves `virtualCameraField` out (0) or writes a lens no camera
/// takes: the stage still starts, the camera keeps a lens it can take and the fault is logged.
class StartEvent60LensTest : public RoadScriptFixture, public ::testing::WithParamInterface<double> {};

TEST_P(StartEvent60LensTest, ABadLensIsReportedAndLeavesTheCameraAlone) {
  ASSERT_NO_FATAL_FAILURE(Start({.start = Component("StartEvent60", {{"startPosition", {1, 1.6, -2}},
                                                                     {"virtualCameraField", GetParam()}})}));
  GameSeconds(0.5);
  const float lens = DefaultCamera().FieldOfView();
  EXPECT_GT(lens, 0);
  EXPECT_LT(lens, 180);
  EXPECT_LT(glm::distance(AgentPosition(), Vec3{1, 1.6f, -2}), 1e-3f) << "the pose is still taken";
  EXPECT_NE(Logged().find("virtualCameraField"), std::string::npos) << Logged();
}

INSTANTIATE_TEST_SUITE_P(Lenses, StartEvent60LensTest, ::testing::Values(0.0, -20.0, 180.0, 400.0));

}  // namespace
}  // namespace sa::test
