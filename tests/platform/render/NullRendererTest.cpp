/*
 * Checks a renderer that counts what is submitted between BeginFrame and EndFrame and manages mesh
 * handles, but has no pixels to read back. The fixture gives every test a fresh renderer, so
 * counts and handles do not carry over. Statistics become visible when a frame ends, and misuse
 * stops the program through asserts in builds that keep them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/MeshBuilder.h"
#include "platform/render/NullRenderer.h"

namespace sa::render {
namespace {

class NullRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto created = NullRenderer::Create();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use a
    // null renderer.
    ASSERT_TRUE(created.IsOk()) << created.GetError().message;
    renderer = std::move(created).Value();
  }
  std::unique_ptr<NullRenderer> renderer;
};

TEST_F(NullRendererTest, CountsWhatAFrameSubmits) {
  const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
  const Particle particles[] = {{}, {}, {}, {}};
  const Vec2 triangle[] = {{0, 0}, {10, 0}, {5, 10}};
  const MeshId box = renderer->Primitive(PrimitiveShape::Box);
  renderer->BeginFrame({});
  renderer->DrawMesh(box, Mat4(1.0f), {});
  renderer->DrawMesh(box, Mat4(1.0f), {.outline = true});
  renderer->DrawMesh(renderer->Primitive(PrimitiveShape::Sphere), Mat4(1.0f), {.color = {1, 1, 1, 0.5f}});
  renderer->DrawLine({.points = points});
  renderer->DrawParticles(particles);
  renderer->DrawRoundedRect({0, 0, 100, 50}, 10, {});
  renderer->DrawCircle({50, 50}, 20, {});
  renderer->DrawRing({50, 50}, 20, 4, {});
  renderer->DrawRing({50, 50}, 20, 4, {});
  renderer->DrawPolygon(triangle, {});
  renderer->DrawText("Go go\nnow", {0, 0}, {});
  renderer->DrawText("", {0, 0}, {});
  // Nothing is final until the frame ends.
  EXPECT_EQ(renderer->LastFrameStats().meshes, 0);
  renderer->EndFrame();

  const FrameStats& stats = renderer->LastFrameStats();
  // The outlined and see-through meshes are counted among these three as well, so the figures
  // overlap.
  EXPECT_EQ(stats.meshes, 3);
  EXPECT_EQ(stats.outlinedMeshes, 1);
  EXPECT_EQ(stats.transparentMeshes, 1);
  EXPECT_EQ(stats.triangles, 2 * MeshBuilder::Box().TriangleCount() + MeshBuilder::Sphere().TriangleCount());
  EXPECT_EQ(stats.lines, 1);
  EXPECT_EQ(stats.linePoints, 3);
  EXPECT_EQ(stats.particles, 4);
  EXPECT_EQ(stats.roundedRects, 1);
  EXPECT_EQ(stats.circles, 1);
  EXPECT_EQ(stats.rings, 2);
  EXPECT_EQ(stats.polygons, 1);
  // The empty string still counts as a text but adds no glyphs. "Go go\nnow" gives 7, from two,
  // two and three letters, with the space and the line break left out.
  EXPECT_EQ(stats.texts, 2);
  EXPECT_EQ(stats.glyphs, 7);
  EXPECT_EQ(stats.drawCalls, 0);
}

TEST_F(NullRendererTest, EachFrameCountsAfresh) {
  renderer->BeginFrame({});
  renderer->DrawCircle({0, 0}, 1, {});
  renderer->EndFrame();
  renderer->BeginFrame({});
  renderer->EndFrame();
  // The second frame is empty, so a count of 1 would mean the first frame's total had leaked into
  // it.
  EXPECT_EQ(renderer->LastFrameStats().circles, 0);
}

TEST_F(NullRendererTest, DestroyedMeshHandlesStayDeadWhenTheirSlotIsReused) {
  const MeshId first = renderer->CreateMesh(MeshBuilder::Box({1, 2, 3}));
  EXPECT_TRUE(first.IsValid());
  EXPECT_TRUE(renderer->HasMesh(first));
  renderer->DestroyMesh(first);
  EXPECT_FALSE(renderer->HasMesh(first));
  const MeshId second = renderer->CreateMesh(MeshBuilder::Quad());
  EXPECT_EQ(second.index, first.index);
  EXPECT_TRUE(renderer->HasMesh(second));
  // Both handles share an index, so something else in MeshId must tell them apart; otherwise an
  // old handle would quietly refer to the new mesh.
  EXPECT_FALSE(renderer->HasMesh(first));
  EXPECT_FALSE(renderer->HasMesh(MeshId{}));
}

TEST_F(NullRendererTest, EveryPrimitiveExistsFromTheStart) {
  for (PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                               PrimitiveShape::Capsule, PrimitiveShape::Plane, PrimitiveShape::Quad}) {
    EXPECT_TRUE(renderer->HasMesh(renderer->Primitive(shape)));
  }
}

TEST_F(NullRendererTest, HasNoPixelsButAMapping) {
  EXPECT_FALSE(renderer->ReadPixels().IsOk());
  renderer->Resize(1080, 1920);
  EXPECT_EQ(renderer->Mapping().Canvas(), ScreenMapping(1080, 1920).Canvas());
}

TEST_F(NullRendererTest, MisuseIsCaughtAtTheBoundary) {
#ifdef NDEBUG
  GTEST_SKIP() << "boundary asserts are compiled out of release builds";
#endif
  const MeshId mesh = renderer->CreateMesh(MeshBuilder::Box());
  renderer->DestroyMesh(mesh);
  EXPECT_DEATH(renderer->DrawCircle({0, 0}, 1, {}), "outside a frame");
  // EXPECT_DEATH runs the block in a child process, so the frame opened there does not stay open
  // here. BeginFrame comes first so that the dead handle is the one misuse left.
  EXPECT_DEATH(
      {
        renderer->BeginFrame({});
        renderer->DrawMesh(mesh, Mat4(1.0f), {});
      },
      "not alive");
  EXPECT_DEATH(renderer->DestroyMesh(renderer->Primitive(PrimitiveShape::Box)), "belong to the renderer");
}

}  // namespace
}  // namespace sa::render
