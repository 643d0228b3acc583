/*
 * Measures a frame of the whole presentation layer: scene hierarchy, line and particle components,
 * and HUD, all driven by the engine. `Scene` fills the engine's world once and keeps pointers to
 * the few things that change; each frame then calls `Scene::Step` to change them and
 * `Engine::Tick` to process the result, in that order. One benchmark draws through OpenGL into an
 * offscreen window, the other uses a null renderer to show the cost without drawing. Both run 90
 * warm-up frames before timing and hand their totals to `Report`.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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

// A stage-sized frame through the whole presentation layer: 300 mesh renderers in a hierarchy
// (walking figures and a street's props),
// the drawn path and a guide line, 200 live particles from four emitters and an 80-element HUD
// whose score text changes every frame, seen from a raised main camera.
class Scene {
 public:
  // Both build steps must run before the first `Step`, which uses the score text, slider and path
  // pointers without checking them.
  explicit Scene(Engine& engine) : engine(engine), world(engine.GetWorld()) {
    GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 9, -14});
    camera.GetTransform().SetEulerAngles({28, 0, 0});
    camera.AddComponent<CameraLens>().SetFieldOfView(50);
    BuildWorld();
    BuildHud();
  }

  /// Advances what changes per frame, as game code would: the figures walk and swing their
  /// limbs (as animators pose them), the HUD's score and gauge change, the path scrolls.
  void Step(int frame) {
    // Turns the frame number into seconds at 60 frames per second, matching the 1/60 passed to
    // `Tick`.
    const float t = static_cast<float>(frame) / 60.0f;
    for (std::size_t i = 0; i < figures.size(); ++i) {
      // Each figure is one radian ahead of the one before, so they do not all move in unison.
      const float phase = t * 2 + static_cast<float>(i);
      // Two rows of six figures, each swaying 0.5 to either side. Figure 7 is column 1 of row 1,
      // so it sways around x = -3.6 at z = 5; `i / 6` is meant as a whole-number division.
      figures[i].root->GetTransform().SetLocalPosition(
          {-6.0f + static_cast<float>(i % 6) * 2.4f + 0.5f * std::sin(phase), 0, 2.0f + 3.0f * (i / 6)});
      figures[i].root->GetTransform().SetLocalEulerAngles({0, 30.0f * std::sin(phase * 0.5f), 0});
      for (std::size_t limb = 0; limb < figures[i].limbs.size(); ++limb) {
        // Up to 35 degrees either way. The 1.6 radians between limbs is about a quarter of a
        // cycle, so an arm and the leg on the same side, two places apart in the list, swing
        // nearly opposite each other.
        const float swing = 35.0f * std::sin(phase * 3 + static_cast<float>(limb) * 1.6f);
        figures[i].limbs[limb]->GetTransform().SetLocalEulerAngles({swing, 0, 0});
      }
    }
    std::snprintf(score.data(), score.size(), "%06d", frame);
    scoreText->SetText(score.data());
    // Sweeps from 0 to just below 1 every 120 frames, two seconds, and then jumps back. Frame 90
    // gives 0.75.
    slider->SetNormalizedValue(static_cast<float>(frame % 120) / 120.0f);
    // Computed from the frame number instead of added up, so a given frame has the same offset in
    // both benchmarks.
    path->textureOffset = -0.02f * static_cast<float>(frame);
  }

 private:
  void BuildWorld() {
    auto& floor = world.CreateObject("Floor").AddComponent<render::MeshRenderer>();
    floor.mesh = "Plane";
    floor.size = {8, 1, 8};
    floor.color = palette::Ground;
    floor.castShadows = false;
    // Twelve figures of twenty parts each, nested as the game's characters are (pelvis, chest,
    // head, limbs in chains), walking and swinging their limbs every frame, and the props of a
    // street in six blocks under one stage object: 300 meshes in a hierarchy five levels deep.
    for (int i = 0; i < Figures; ++i) BuildFigure(i);
    GameObject& stage = world.CreateObject("Stage");
    const char* shapes[] = {"Box", "Sphere", "Cylinder", "Capsule"};
    const Color colors[] = {palette::Wall, palette::WallAccent, palette::Roof, palette::Foliage,
                            palette::Bystander};
    GameObject* block = nullptr;
    for (int n = 0; n < Props; ++n) {
      // With 59 props and ten to a block there are six blocks, and the last one holds nine.
      const int b = n / PropsPerBlock;
      const int i = n % PropsPerBlock;
      // True for the very first prop too, so `block` is set before anything is parented to it.
      if (i == 0) {
        block = &world.CreateObject("Block", &stage);
        // Three blocks across at x = -10, 0 and 10, in two rows at z = 4 and 12. Block 4 lands at
        // x = 0, z = 12.
        block->GetTransform().SetLocalPosition(
            {static_cast<float>(b % 3 - 1) * 10.0f, 0, 4.0f + 8.0f * (b / 3)});
        // Blocks are turned by 0 to 75 degrees, so a prop's world position depends on its block's
        // rotation as well as its offset.
        block->GetTransform().SetLocalEulerAngles({0, 15.0f * static_cast<float>(b), 0});
      }
      GameObject& object = world.CreateObject("Prop", block);
      const float height = 0.6f + static_cast<float>(n % 7) * 0.35f;
      // Relative to the block: five columns from -4.4 to 4.4, in two rows at z = -1 and 1.4.
      object.GetTransform().SetLocalPosition(
          {static_cast<float>(i % 5 - 2) * 2.2f, height * 0.5f, static_cast<float>(i / 5) * 2.4f - 1});
      auto& mesh = object.AddComponent<render::MeshRenderer>();
      mesh.mesh = shapes[n % 4];
      // Cylinders and capsules, the last two shapes, take half the height as their y size. Prop 6
      // is a cylinder of height 2.7 and gets 1.35.
      mesh.size = {0.9f, height * (n % 4 >= 2 ? 0.5f : 1.0f), 0.9f};
      mesh.color = colors[n % 5];
      mesh.outline = n % 37 == 0;
      // Must follow the colour assignment, which would otherwise overwrite the alpha. It applies
      // to props 0, 23 and 46.
      if (n % 23 == 0) mesh.color.a = 0.6f;
    }
    // Kept in a member because `Step` scrolls its dashes; the guide line never changes after this
    // method, so a local reference is enough for it.
    path = &world.CreateObject("Path").AddComponent<render::LineRenderer>();
    auto& guide = world.CreateObject("Guide").AddComponent<render::LineRenderer>();
    // The count is set first so that the indices written in the loop below exist.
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
      // Switched off while the effect is added and configured, so it becomes active with its rate,
      // lifetime and limit already in place.
      object.SetActive(false);
      auto& effect = object.AddComponent<render::ParticleEffect>();
      effect.burst = 0;
      effect.rate = 100;
      // In effect endless, so the emitters do not run out however many frames the benchmark takes.
      effect.duration = 1e9f;
      effect.lifetime = 0.5f;
      // Leaves headroom above the 50 particles alive at once, so the cap does not cut the steady
      // number.
      effect.maxParticles = 64;
      object.SetActive(true);
    }
  }

  // Holds plain pointers; the objects themselves belong to the world.
  struct Figure {
    GameObject* root = nullptr;
    std::vector<GameObject*> limbs;  ///< upper arms and legs, swung every frame
  };

  void BuildFigure(int index) {
    struct Part {
      const char* name;
      int parent;  ///< index in this table; -1 for the pelvis, which hangs from the root
      const char* mesh;
      Vec3 size;
      Vec3 position;  ///< local to the parent part
      bool limb;
    };
    // Each parent stands above its children, because `BuildFigure` looks it up among the parts
    // already made. Positions add up along the chain: pelvis 0.98, chest 0.34, neck 0.28 and head
    // 0.16 put the head's centre 1.76 above the figure's root.
    static constexpr Part Parts[] = {
        {"Pelvis", -1, "Box", {0.36f, 0.2f, 0.23f}, {0, 0.98f, 0}, false},
        {"Chest", 0, "Box", {0.42f, 0.46f, 0.25f}, {0, 0.34f, 0}, false},
        {"Shirt", 1, "Box", {0.15f, 0.2f, 0.02f}, {0, 0.12f, 0.121f}, false},
        {"Tie", 1, "Box", {0.045f, 0.2f, 0.02f}, {0, 0.09f, 0.128f}, false},
        {"Neck", 1, "Cylinder", {0.1f, 0.08f, 0.1f}, {0, 0.28f, 0}, false},
        {"Head", 4, "Sphere", {0.26f, 0.26f, 0.26f}, {0, 0.16f, 0}, false},
        {"Hair", 5, "Box", {0.27f, 0.08f, 0.27f}, {0, 0.1f, 0}, false},
        {"Shades", 5, "Box", {0.22f, 0.05f, 0.04f}, {0, 0.02f, 0.12f}, false},
        {"LeftUpperArm", 1, "Capsule", {0.1f, 0.3f, 0.1f}, {-0.27f, 0.2f, 0}, true},
        {"LeftLowerArm", 8, "Capsule", {0.09f, 0.28f, 0.09f}, {0, -0.3f, 0}, false},
        {"LeftHand", 9, "Box", {0.08f, 0.1f, 0.05f}, {0, -0.2f, 0}, false},
        {"RightUpperArm", 1, "Capsule", {0.1f, 0.3f, 0.1f}, {0.27f, 0.2f, 0}, true},
        {"RightLowerArm", 11, "Capsule", {0.09f, 0.28f, 0.09f}, {0, -0.3f, 0}, false},
        {"RightHand", 12, "Box", {0.08f, 0.1f, 0.05f}, {0, -0.2f, 0}, false},
        {"LeftUpperLeg", 0, "Capsule", {0.14f, 0.45f, 0.14f}, {-0.1f, -0.1f, 0}, true},
        {"LeftLowerLeg", 14, "Capsule", {0.12f, 0.42f, 0.12f}, {0, -0.45f, 0}, false},
        {"LeftFoot", 15, "Box", {0.12f, 0.08f, 0.24f}, {0, -0.42f, 0.05f}, false},
        {"RightUpperLeg", 0, "Capsule", {0.14f, 0.45f, 0.14f}, {0.1f, -0.1f, 0}, true},
        {"RightLowerLeg", 17, "Capsule", {0.12f, 0.42f, 0.12f}, {0, -0.45f, 0}, false},
        {"RightFoot", 18, "Box", {0.12f, 0.08f, 0.24f}, {0, -0.42f, 0.05f}, false},
    };
    // Ties the table to the constant that sizes `made` and enters the sum of 300 meshes, so adding
    // a part without updating it does not compile.
    static_assert(std::size(Parts) == PartsPerFigure);
    const Color colors[] = {palette::Bystander, palette::WallAccent, palette::Foliage};
    Figure figure;
    figure.root = &world.CreateObject("Figure");
    std::array<GameObject*, PartsPerFigure> made{};
    for (std::size_t i = 0; i < std::size(Parts); ++i) {
      const Part& part = Parts[i];
      GameObject* parent = part.parent < 0 ? figure.root : made[static_cast<std::size_t>(part.parent)];
      GameObject& object = world.CreateObject(part.name, parent);
      object.GetTransform().SetLocalPosition(part.position);
      auto& mesh = object.AddComponent<render::MeshRenderer>();
      mesh.mesh = part.mesh;
      mesh.size = part.size;
      // Neighbouring parts differ in colour, and the pattern shifts by one for each figure: part 2
      // of figure 1 gets (1 + 2) % 3 = 0, the first colour.
      mesh.color = colors[(static_cast<std::size_t>(index) + i) % std::size(colors)];
      made[i] = &object;
      // Collects four objects per figure. Turning these is enough, as the lower limbs, hands and
      // feet hang below them and follow.
      if (part.limb) figure.limbs.push_back(&object);
    }
    figures.push_back(std::move(figure));
  }

  // The base of every HUD element: a fresh object under `parent` that gets its `UiRect` first.
  // `Img` and `Label` call this and then add their graphic to the same object.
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
    // The image's own object is kept as the parent of the score, the stage label and the icons, so
    // they are laid out relative to this bar.
    GameObject& top =
        Img(canvas, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 240}},
            {.color = palette::UiPanel})
            .GetGameObject();
    // Kept for `Step`, which replaces the text each frame with another of six digits.
    scoreText = &Label(top, {.anchoredPosition = {0, 40}, .sizeDelta = {400, 90}}, "000000", 72);
    Label(top, {.anchoredPosition = {0, -50}, .sizeDelta = {400, 60}}, "Stage 12", 48);
    const IconShape* icons[8] = {&art::icons::Play,      &art::icons::Pause,    &art::icons::Gear,
                                 &art::icons::SoundOn,   &art::icons::SoundOff, &art::icons::MusicNote,
                                 &art::icons::Vibration, &art::icons::Lock};
    // Eight icons in a row, 120 apart, from x = 70 to 910.
    for (int i = 0; i < 8; ++i) {
      Img(top,
          {.anchorMin = {0, 0.5f},
           .anchorMax = {0, 0.5f},
           .anchoredPosition = {70.0f + 120 * i, -160},
           .sizeDelta = {90, 90}},
          {.color = palette::UiAccent, .sprite = Sprite::Icon(*icons[i])});
    }
    // The rings are filled to 0.25, 0.5, 0.75 and 1, so both partial and complete radial fills are
    // drawn.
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
    // Four rows of five buttons. Button 7 is column 2 of row 1, at (540, 810). Each is a
    // background with a label as its child.
    for (int i = 0; i < 20; ++i) {
      GameObject& button = Img(canvas,
                               {.anchorMin = {0, 0},
                                .anchorMax = {0, 0},
                                .anchoredPosition = {140.0f + 200 * (i % 5), 700.0f + 110 * (i / 5)},
                                .sizeDelta = {180, 90}},
                               {.color = palette::UiPanel, .sprite = Sprite::RoundedRect(24)})
                               .GetGameObject();
      // Anchored to all four corners of the button with no extra size, so the label covers the
      // same area as its background.
      Label(button, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
            "Go " + std::to_string(i), 40);
    }
    // Ten dots up the right edge, each with a label at the same height 120 to its left.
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
      // The slider goes on the track once the fill and handle exist as its children, and is then
      // told which rectangles to move.
      Slider& created = track.AddComponent<Slider>(SliderDef{.value = 0.5f});
      created.SetFillRect(fill.GetRect());
      created.SetHandleRect(handle.GetRect());
      // Overwritten on the second pass, so `Step` drives the second slider while the first rests
      // at 0.5.
      slider = &created;
    }
  }

  static constexpr int Figures = 12;
  static constexpr std::size_t PartsPerFigure = 20;
  // Balances the total checked below: 1 floor + 12 × 20 parts + 59 props = 300. A thirteenth
  // figure would need this lowered to 39.
  static constexpr int Props = 59;
  static constexpr int PropsPerBlock = 10;
  static_assert(1 + Figures * PartsPerFigure + Props == 300, "the floor, the figures and the props make 300");

  // The scene's pointers lead to objects in this engine's world, so the engine must outlive the
  // scene.
  Engine& engine;
  World& world;
  std::vector<Figure> figures;
  // Large enough for any 32-bit int: eleven characters at most, plus the terminator.
  std::array<char, 16> score{};
  Text* scoreText = nullptr;
  Slider* slider = nullptr;
  render::LineRenderer* path = nullptr;
};

// Call it after the timed loop, when the iteration count is final. Allocations are averaged over
// all timed frames, while the renderer's figures describe only the last one.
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
  // Argument 1 leaves the default shadow strength in place.
  if (state.range(0) == 0) lighting.shadowStrength = 0;
  renderer.Value()->SetLighting(lighting);
  {
    // The inner block makes the scene, the render system and the engine go away, in that order,
    // before the renderer they draw with is released below.
    Engine engine;
    RenderSystem renderSystem(engine, *renderer.Value());
    Scene scene(engine);
    // Warm-up frames fill the glyph atlas, grow the buffers and bring the emitters to 200.
    int frame = 0;
    // 90 frames are 1.5 seconds, three times a particle's lifetime, so births and deaths have
    // balanced out by the time measuring starts.
    for (; frame < 90; ++frame) {
      scene.Step(frame);
      engine.Tick(1.0 / 60.0);
    }
    // Keeps leftover warm-up work on the GPU out of the first timed frame.
    renderer.Value()->WaitForGpu();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
      // A new scope for each frame. The count is read right after the tick, so waiting and
      // presenting add to the time but not to the allocations.
      sa::bench::AllocationScope scope;
      scene.Step(frame);
      engine.Tick(1.0 / 60.0);
      allocations += scope.Count();
      renderer.Value()->WaitForGpu();
      window.Value()->Present();
      ++frame;
    }
    // Has to run inside the block, since the element count is read from the engine's draw list.
    Report(state, *renderer.Value(), allocations, engine.Ui().DrawList().size());
    state.SetLabel(std::string(window.Value()->GlRendererName()));
  }
  // Releases the renderer before the window it was created from.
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
  // Needs no window, and there is no GPU to wait for in the loop below.
  auto renderer = render::NullRenderer::Create();
  if (!renderer) {
    state.SkipWithError(renderer.GetError().message.c_str());
    return;
  }
  // Declared after the renderer, so the engine and the render system are destroyed before it
  // without an explicit reset.
  Engine engine;
  RenderSystem renderSystem(engine, *renderer.Value());
  Scene scene(engine);
  int frame = 0;
  // The same warm-up as the drawn benchmark, so both start timing at frame 90 with the scene in
  // the same state.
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
