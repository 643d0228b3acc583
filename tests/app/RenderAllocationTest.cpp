#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "app/DemoScene.h"
#include "bench/support/AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"
#include "platform/log/Log.h"
#include "platform/render/NullRenderer.h"

// This test program links the benchmarks' counting operator new, so a steady frame's allocations
// can be asserted.

namespace sa::app::test {
namespace {

/// Whether the main camera comes from the brain (else by its tag), and whether the null
/// renderer is sent the frames to count them (else nothing, as in a headless run).
class RenderAllocation : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(RenderAllocation, HeadlessDemoFramesAllocateNothingOnceWarm) {
  const auto [fromTheBrain, countsFrames] = GetParam();
  log::SetEcho(false);
  auto created = render::NullRenderer::Create();
  ASSERT_TRUE(created.IsOk()) << created.GetError().message;
  created.Value()->SetCountsFrames(countsFrames);
  Engine engine;
  RenderSystem renderSystem(engine, *created.Value());
  DemoScene::Build(engine, *created.Value());
  // Without the brain's camera the render system finds the main camera by its tag.
  if (!fromTheBrain) engine.Cameras().SetMainCamera(nullptr);

  // Warm up past the scene's short loops (bursts, trails, gauges), so every buffer has
  // reached its size.
  for (int frame = 0; frame < 600; ++frame) engine.Tick(1.0 / 60.0);
  const std::uint64_t before = bench::AllocationCount();
  for (int frame = 0; frame < 300; ++frame) engine.Tick(1.0 / 60.0);
  EXPECT_EQ(bench::AllocationCount() - before, 0u) << "allocations in 300 steady frames";
  if (countsFrames)
    EXPECT_GT(created.Value()->LastFrameStats().meshes, 10) << "the scene was drawn";
  else
    EXPECT_EQ(created.Value()->LastFrameStats().meshes, 0) << "a headless frame is drawn nowhere";
  EXPECT_TRUE(renderSystem.MainCamera() != nullptr);

  // The counter itself sees allocations.
  const std::uint64_t probe = bench::AllocationCount();
  auto held = std::make_unique<int>(7);
  EXPECT_GT(bench::AllocationCount(), probe);
}

INSTANTIATE_TEST_SUITE_P(MainCamera, RenderAllocation,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                           return std::string(std::get<0>(info.param) ? "FromTheBrain" : "FoundByTag") +
                                  (std::get<1>(info.param) ? "Counted" : "Headless");
                         });

}  // namespace
}  // namespace sa::app::test
