/*
 * Measures the time and heap allocations of one frame drawn by direct renderer calls, with no
 * engine or game objects involved. `Scene` prepares its meshes, lines and particles once, and
 * `Draw` submits them all between `BeginFrame` and `EndFrame`. The benchmark draws warm-up frames
 * first, then times each draw together with the wait for the GPU, while allocations are counted
 * for the draw alone. One frame number runs on from warm-up into the timed loop and drives the
 * score text and the dash offset.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "art/Palette.h"
#include "platform/log/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Png.h"
#include "platform/render/Window.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"

namespace {

using namespace sa;
using namespace sa::render;
namespace palette = art::palette;

// A stage-like frame: 300 meshes on a street seen from a raised camera, the drawn path and a
// trail, 200 particles and a HUD of 40 panels and 10 texts, at the default 540 × 1170 window.
struct Scene {
  struct Item {
    MeshId mesh;
    Mat4 model;
    Material material;
  };
  std::vector<Item> items;
  std::vector<Vec3> path;
  std::vector<Vec3> trail;
  std::vector<Particle> particles;
  CameraView camera{.position = {0, 9, -14}, .rotation = math::FromEuler({28, 0, 0}), .fieldOfView = 50};

  // The mesh ids stored here come from this renderer, so `Draw` must be given the same one.
  explicit Scene(Renderer& renderer) {
    const MeshPart carParts[] = {
        {.shape = PrimitiveShape::Box,
         .transform = glm::scale(Mat4(1.0f), {1.6f, 0.6f, 3.2f}),
         .color = palette::Target},
        {.shape = PrimitiveShape::Box,
         .transform = glm::scale(glm::translate(Mat4(1.0f), {0, 0.55f, -0.2f}), {1.4f, 0.5f, 1.6f}),
         .color = palette::Glass},
        {.shape = PrimitiveShape::Cylinder,
         .transform =
             glm::scale(glm::rotate(glm::translate(Mat4(1.0f), {0.8f, -0.3f, 1}), math::Pi / 2, {0, 0, 1}),
                        {0.5f, 0.15f, 0.5f}),
         .color = palette::Agent},
    };
    // The three parts are joined into one mesh, so a car is submitted with a single `DrawMesh`
    // call and a single material.
    const MeshId car = renderer.CreateMesh(MeshBuilder::Compound(carParts));
    const PrimitiveShape shapes[] = {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                                     PrimitiveShape::Capsule};
    const Color colors[] = {palette::Wall, palette::WallAccent, palette::Roof, palette::Foliage,
                            palette::Bystander};
    items.push_back({renderer.Primitive(PrimitiveShape::Plane),
                     glm::scale(Mat4(1.0f), {8, 1, 8}),
                     {.color = palette::Ground, .castShadows = false}});
    // The ground already counts as one item, so the loop adds 299 more, with i running from 0 to
    // 298.
    for (int i = 0; items.size() < 300; ++i) {
      // Fifteen columns from x = -15.4 to 15.4, in rows 2.4 apart. For example, i = 17 is column 2
      // of row 1, giving x = -11 and z = -1.6.
      const float x = static_cast<float>(i % 15 - 7) * 2.2f;
      const float z = static_cast<float>(i / 15) * 2.4f - 4;
      const MeshId mesh = i % 10 == 0 ? car : renderer.Primitive(shapes[i % 4]);
      const float height = 0.6f + static_cast<float>(i % 7) * 0.35f;
      Material material{.color = colors[i % 5], .outline = i % 37 == 0};
      // Hits 13 of the items, i = 0, 23 and so on up to 276, so the frame also holds translucent
      // meshes.
      if (i % 23 == 0) material.color.a = 0.6f;
      // The scale applies first and the translation second, so the position is not stretched by
      // the height.
      items.push_back({mesh,
                       glm::scale(glm::translate(Mat4(1.0f), {x, height * 0.5f, z}), {0.9f, height, 0.9f}),
                       material});
    }
    for (int i = 0; i < 64; ++i) {
      // Dividing by 63 makes the last of the 64 points land exactly on t = 1. The path runs from
      // (-4, 1.5, 2) to (4, 1.5, 12) and bulges by up to 0.5 in between.
      const float t = static_cast<float>(i) / 63.0f;
      path.push_back({-4 + 8 * t, 1.5f + 2 * t * (1 - t), 2 + 10 * t});
      trail.push_back({3 - 6 * t, 1.0f, 14 - 8 * t});
    }
    for (int i = 0; i < 200; ++i) {
      // Steps of 0.7 radians spread the particles round a circle of radius 2, at twenty heights
      // from 1 to 2.9.
      const float a = static_cast<float>(i) * 0.7f;
      particles.push_back(
          {.position = {std::cos(a) * 2, 1 + static_cast<float>(i % 20) * 0.1f, 8 + std::sin(a) * 2},
           .size = 0.15f,
           .color = {1, 0.6f, 0.2f, 0.8f}});
    }
  }

  void Draw(Renderer& renderer, int frame) {
    renderer.BeginFrame(camera);
    for (const Item& item : items) renderer.DrawMesh(item.mesh, item.model, item.material);
    renderer.DrawLine({.points = path,
                       .widthStart = 0.12f,
                       .widthEnd = 0.12f,
                       .colorStart = palette::BulletPath,
                       .colorEnd = palette::BulletPath,
                       .pattern = LinePattern::Dashed,
                       .textureOffset = -0.02f * static_cast<float>(frame)});
    // Narrows from 0.3 to nothing while its alpha fades to 0.
    renderer.DrawLine({.points = trail, .widthStart = 0.3f, .widthEnd = 0, .colorEnd = {1, 1, 1, 0}});
    renderer.DrawParticles(particles);
    // Five rows of eight panels, from x = 40 to 936 and y = 2000 to 2240.
    for (int i = 0; i < 40; ++i) {
      const float x = 40 + static_cast<float>(i % 8) * 128;
      const float y = 2000 + static_cast<float>(i / 8) * 60;
      renderer.DrawRoundedRect({x, y, 110, 48}, 16, palette::UiPanel);
    }
    // A counter that changes every frame, as a score or timer does.
    std::array<char, 32> score{};
    // Padded to six digits, so frame 42 reads "000042". The buffer sits on the stack, so no string
    // object is built for the text.
    std::snprintf(score.data(), score.size(), "%06d", frame);
    for (int i = 0; i < 10; ++i) {
      renderer.DrawText(i == 0 ? score.data() : "Stage 12", {540, 1700 - 90.0f * static_cast<float>(i)},
                        {.pixelSize = 56,
                         .weight = i % 2 ? FontWeight::Bold : FontWeight::Regular,
                         .color = palette::UiText,
                         .pivot = {0.5f, 0.5f}});
    }
    renderer.EndFrame();
  }
};

void BM_RenderFrame(benchmark::State& state) {
  log::SetEcho(false);
  auto window = Window::Create({.mode = WindowMode::Offscreen});
  if (!window) {
    state.SkipWithError(window.GetError().message.c_str());
    return;
  }
  auto created = GlRenderer::Create(*window.Value());
  if (!created) {
    state.SkipWithError(created.GetError().message.c_str());
    return;
  }
  GlRenderer& renderer = *created.Value();
  // Argument: 0 no shadows, 1 hard shadow edges, 2 soft ones (the default look).
  Lighting lighting;
  // Only the strength separates case 0 from case 2, as both leave the filter at `Soft`.
  if (state.range(0) == 0) lighting.shadowStrength = 0;
  lighting.shadowFilter = state.range(0) == 1 ? ShadowFilter::Hard : ShadowFilter::Soft;
  renderer.SetLighting(lighting);
  Scene scene(renderer);
  // Warm-up frames fill the glyph atlas, grow the buffers and compile the driver's shader variants.
  int frame = 0;
  for (; frame < 20; ++frame) scene.Draw(renderer, frame);
  // Finishes the warm-up work first, so that it is not charged to the first timed frame.
  renderer.WaitForGpu();

  std::uint64_t allocations = 0;
  for (auto _ : state) {
    sa::bench::AllocationScope scope;
    scene.Draw(renderer, frame++);
    // Read before the wait below, so the count covers just the submission of the frame.
    allocations += scope.Count();
    // Inside the timed loop on purpose: the measured time includes the GPU's work, and frames
    // cannot pile up from one iteration to the next.
    renderer.WaitForGpu();
  }
  // SA_BENCH_SCREENSHOT=path saves the measured scene, to see what the figures are for.
  if (const char* path = std::getenv("SA_BENCH_SCREENSHOT"); path && state.range(0) == 2) {
    scene.Draw(renderer, frame);
    if (auto image = renderer.ReadPixels()) {
      if (const Result<void> written = WritePng(path, image.Value()); !written) {
        state.SkipWithError(written.GetError().message.c_str());
      }
    }
  }
  const FrameStats& stats = renderer.LastFrameStats();
  // Divided as doubles to keep fractions: 3 allocations over 2 iterations give 1.5.
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["meshes"] = stats.meshes;
  state.counters["triangles"] = stats.triangles;
  state.SetLabel(std::string(window.Value()->GlRendererName()));
  // Releases the renderer while its window still exists. The `renderer` reference is dead from
  // here on, so this has to stay last.
  created.Value().reset();
}
// Real time is the frame time; the CPU column is the whole process (llvmpipe's raster threads
// included), which stays meaningful when other work shares the machine.
BENCHMARK(BM_RenderFrame)
    ->ArgName("shadows")
    ->Arg(2)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace

SA_BENCHMARK_MAIN()
