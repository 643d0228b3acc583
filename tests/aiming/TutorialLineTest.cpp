/*
 * Steps a tutorial line through seven fixed updates and checks how many of its ten preset points
 * show, and how far its texture has scrolled, after each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "aiming/TutorialLineController.h"
#include "platform/render/components/LineRenderer.h"
#include "platform/scene/World.h"

namespace sa::test {
namespace {

TEST(TutorialLineTest, GrowsTwoPointsPerStepAndNeverShowsTheLastPresetPoints) {
  World world;
  GameObject& object = world.CreateObject("TutorialLine");
  render::LineRenderer& line = object.AddComponent<render::LineRenderer>();
  for (int i = 0; i < 10; ++i) line.points.push_back({static_cast<float>(i), 0, 0});
  const std::vector<Vec3> preset = line.points;
  // The points must be set before this, because the controller takes its copy of them and hides
  // the line as it is added.
  TutorialLineController& tutorial = object.AddComponent<TutorialLineController>();
  EXPECT_FALSE(line.IsEnabled()) << "hidden until the first step";
  EXPECT_EQ(tutorial.positions, preset);

  world.RunStarts();  // fixed steps reach components once they have started
  std::vector<int> shown;
  for (int step = 0; step < 7; ++step) {
    world.RunFixedUpdates();
    shown.push_back(line.PositionCount());
    EXPECT_TRUE(line.IsEnabled());
    EXPECT_NEAR(line.textureOffset, -0.02f * static_cast<float>(step + 1), 1e-5f);
  }
  // The first step shows the line with no points, later ones add two, and growth stops at 8 of 10.
  EXPECT_EQ(shown, (std::vector<int>{0, 2, 4, 6, 8, 8, 8}));
  EXPECT_EQ(line.points, std::vector<Vec3>(preset.begin(), preset.begin() + 8));
}

}  // namespace
}  // namespace sa::test
