#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "art/Icons.h"
#include "art/Palette.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"
#include "platform/log/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Window.h"
#include "platform/render/components/LineRenderer.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/render/components/ParticleEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/vcam/CameraLens.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"

namespace {

using namespace sa;
namespace palette = art::palette;

// A stage-sized frame through the whole presentation layer: 300 mesh renderers on a street,
// the drawn path and a guide line, 200 live particles from four emitters and an 80-element HUD
// whose score text changes every frame, seen from a raised main camera.
class Scene {
 public:
  explicit Scene(Engine& engine) : engine(engine), world(engine.GetWorld()) {
    GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 9, -14});
    camera.GetTransform().SetEulerAngles({28, 0, 0});
    camera.AddComponent<CameraLens>().SetFieldOfView(50);
    BuildWorld();
    BuildHud();
  }

  /// Advances what changes per frame, as game code would.
  void Step(int frame) {
    std::snprintf(score.data(), score.size(), "%06d", frame);
    scoreText->SetText(score.data());
    slider->SetNormalizedValue(static_cast<float>(frame % 120) / 120.0f);
    path->textureOffset = -0.02f * static_cast<float>(frame);
  }

 private:
  void BuildWorld() {
    const char* shapes[] = {"Box", "Sphere", "Cylinder", "Capsule"};
    const Color colors[] = {palette::Wall, palette::WallAccent, palette::Roof, palette::Foliage,
                            palette::Bystander};
    auto& floor = world.CreateObject("Floor").AddComponent<render::MeshRenderer>();
    floor.mesh = "Plane";
    floor.size = {8, 1, 8};
    floor.color = palette::Ground;
    floor.castShadows = false;
    for (int i = 1; i < 300; ++i) {
      GameObject& object = world.CreateObject("Prop");
      const float height = 0.6f + static_cast<float>(i % 7) * 0.35f;
      object.GetTransform().SetPosition(
          {static_cast<float>(i % 15 - 7) * 2.2f, height * 0.5f, static_cast<float>(i / 15) * 2.4f - 4});
      auto& mesh = object.AddComponent<render::MeshRenderer>();
      mesh.mesh = shapes[i % 4];
      mesh.size = {0.9f, height * (i % 4 >= 2 ? 0.5f : 1.0f), 0.9f};
      mesh.color = colors[i % 5];
      mesh.outline = i % 37 == 0;
      if (i % 23 == 0) mesh.color.a = 0.6f;
    }
    path = &world.CreateObject("Path").AddComponent<render::LineRenderer>();
    auto& guide = world.CreateObject("Guide").AddComponent<render::LineRenderer>();
    path->SetPositionCount(64);
    guide.SetPositionCount(64);
    for (int i = 0; i < 64; ++i) {
      const float t = static_cast<float>(i) / 63.0f;
      path->SetPosition(i, {-4 + 8 * t, 1.5f + 2 * t * (1 - t), 2 + 10 * t});
      guide.SetPosition(i, {3 - 6 * t, 1.0f, 14 - 8 * t});
    }
    path->dashed = true;
    path->startWidth = path->endWidth = 0.12f;
    path->startColor = path->endColor = palette::BulletPath;
    guide.startWidth = 0.3f;
    guide.endWidth = 0;
    // Four emitters of 50 live particles each: 100 per second living half a second.
    for (int i = 0; i < 4; ++i) {
      GameObject& object = world.CreateObject("Emitter");
      object.GetTransform().SetPosition({-3 + 2 * static_cast<float>(i), 1, 8});
      object.SetActive(false);
      auto& effect = object.AddComponent<render::ParticleEffect>();
      effect.burst = 0;
      effect.rate = 100;
      effect.duration = 1e9f;
      effect.lifetime = 0.5f;
      effect.maxParticles = 64;
      object.SetActive(true);
    }
  }

  GameObject& Rect(GameObject& parent, const UiRectDef& def) {
    GameObject& object = world.CreateObject("Element", &parent);
    object.AddComponent<UiRect>(def);
    return object;
  }
  sa::Image& Img(GameObject& parent, const UiRectDef& def, const ImageDef& image) {
    return Rect(parent, def).AddComponent<sa::Image>(image);
  }
  Text& Label(GameObject& parent, const UiRectDef& def, const std::string& text, float size) {
    return Rect(parent, def)
        .AddComponent<Text>(TextDef{.text = text, .pixelSize = size, .color = palette::UiText});
  }

  void BuildHud() {
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& top =
        Img(canvas, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 240}},
            {.color = palette::UiPanel})
            .GetGameObject();
    scoreText = &Label(top, {.anchoredPosition = {0, 40}, .sizeDelta = {400, 90}}, "000000", 72);
    Label(top, {.anchoredPosition = {0, -50}, .sizeDelta = {400, 60}}, "Stage 12", 48);
    const IconShape* icons[8] = {&art::icons::Play,      &art::icons::Pause,    &art::icons::Gear,
                                 &art::icons::SoundOn,   &art::icons::SoundOff, &art::icons::MusicNote,
                                 &art::icons::Vibration, &art::icons::Lock};
    for (int i = 0; i < 8; ++i) {
      Img(top,
          {.anchorMin = {0, 0.5f},
           .anchorMax = {0, 0.5f},
           .anchoredPosition = {70.0f + 120 * i, -160},
           .sizeDelta = {90, 90}},
          {.color = palette::UiAccent, .sprite = Sprite::Icon(*icons[i])});
    }
    for (int i = 0; i < 4; ++i) {
      Img(canvas,
          {.anchorMin = {0, 0},
           .anchorMax = {0, 0},
           .anchoredPosition = {140.0f + 260 * i, 520},
           .sizeDelta = {160, 160}},
          {.color = palette::UiButton,
           .sprite = Sprite::Ring(20),
           .fillMethod = FillMethod::Radial,
           .fillAmount = 0.25f * static_cast<float>(i + 1)});
    }
    for (int i = 0; i < 20; ++i) {
      GameObject& button = Img(canvas,
                               {.anchorMin = {0, 0},
                                .anchorMax = {0, 0},
                                .anchoredPosition = {140.0f + 200 * (i % 5), 700.0f + 110 * (i / 5)},
                                .sizeDelta = {180, 90}},
                               {.color = palette::UiPanel, .sprite = Sprite::RoundedRect(24)})
                               .GetGameObject();
      Label(button, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
            "Go " + std::to_string(i), 40);
    }
    for (int i = 0; i < 10; ++i) {
      Img(canvas,
          {.anchorMin = {1, 0},
           .anchorMax = {1, 0},
           .anchoredPosition = {-60, 300.0f + 80 * i},
           .sizeDelta = {60, 60}},
          {.color = palette::UiDanger, .sprite = Sprite::Circle()});
      Label(canvas,
            {.anchorMin = {1, 0},
             .anchorMax = {1, 0},
             .anchoredPosition = {-180, 300.0f + 80 * i},
             .sizeDelta = {160, 60}},
            "x" + std::to_string(i), 36);
    }
    for (int i = 0; i < 2; ++i) {
      GameObject& track = Img(canvas,
                              {.anchorMin = {0.5f, 0},
                               .anchorMax = {0.5f, 0},
                               .anchoredPosition = {0, 120.0f + 100 * i},
                               .sizeDelta = {780, 56}},
                              {.color = palette::UiPanel, .sprite = Sprite::RoundedRect(28)})
                              .GetGameObject();
      sa::Image& fill = Img(track, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                            {.color = palette::UiAccent, .sprite = Sprite::RoundedRect(28)});
      sa::Image& handle =
          Img(track, {.sizeDelta = {80, 80}}, {.color = palette::UiText, .sprite = Sprite::Circle()});
      Slider& created = track.AddComponent<Slider>(SliderDef{.value = 0.5f});
      created.SetFillRect(fill.GetRect());
      created.SetHandleRect(handle.GetRect());
      slider = &created;
    }
  }

  Engine& engine;
  World& world;
  std::array<char, 16> score{};
  Text* scoreText = nullptr;
  Slider* slider = nullptr;
  render::LineRenderer* path = nullptr;
};

void Report(benchmark::State& state, const render::Renderer& renderer, std::uint64_t allocations,
            std::size_t elements) {
  const render::FrameStats& stats = renderer.LastFrameStats();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["meshes"] = stats.meshes;
  state.counters["particles"] = stats.particles;
  state.counters["lines"] = stats.lines;
  state.counters["uiElements"] = static_cast<double>(elements);
  state.counters["drawCalls"] = stats.drawCalls;
}

// Rendered frame time on llvmpipe through the offscreen driver, GPU work included.
void BM_RenderSceneFrame(benchmark::State& state) {
  log::SetEcho(false);
  auto window = render::Window::Create({.width = 540, .height = 1170, .mode = render::WindowMode::Offscreen});
  if (!window) {
    state.SkipWithError(window.GetError().message.c_str());
    return;
  }
  auto renderer = render::GlRenderer::Create(*window.Value());
  if (!renderer) {
    state.SkipWithError(renderer.GetError().message.c_str());
    return;
  }
  render::Lighting lighting;
  if (state.range(0) == 0) lighting.shadowStrength = 0;
  renderer.Value()->SetLighting(lighting);
  {
    Engine engine;
    RenderSystem renderSystem(engine, *renderer.Value());
    Scene scene(engine);
    // Warm-up frames fill the glyph atlas, grow the buffers and bring the emitters to 200.
    int frame = 0;
    for (; frame < 90; ++frame) {
      scene.Step(frame);
      engine.Tick(1.0 / 60.0);
    }
    renderer.Value()->WaitForGpu();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
      sa::bench::AllocationScope scope;
      scene.Step(frame);
      engine.Tick(1.0 / 60.0);
      allocations += scope.Count();
      renderer.Value()->WaitForGpu();
      window.Value()->Present();
      ++frame;
    }
    Report(state, *renderer.Value(), allocations, engine.Ui().DrawList().size());
    state.SetLabel(std::string(window.Value()->GlRendererName()));
  }
  renderer.Value().reset();
}
BENCHMARK(BM_RenderSceneFrame)
    ->ArgName("shadows")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same frames headless: the scene's own cost and its allocations with nothing drawn.
void BM_RenderSceneFrameHeadless(benchmark::State& state) {
  log::SetEcho(false);
  auto renderer = render::NullRenderer::Create();
  if (!renderer) {
    state.SkipWithError(renderer.GetError().message.c_str());
    return;
  }
  Engine engine;
  RenderSystem renderSystem(engine, *renderer.Value());
  Scene scene(engine);
  int frame = 0;
  for (; frame < 90; ++frame) {
    scene.Step(frame);
    engine.Tick(1.0 / 60.0);
  }
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    sa::bench::AllocationScope scope;
    scene.Step(frame++);
    engine.Tick(1.0 / 60.0);
    allocations += scope.Count();
  }
  Report(state, *renderer.Value(), allocations, engine.Ui().DrawList().size());
}
BENCHMARK(BM_RenderSceneFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

SA_BENCHMARK_MAIN()
