/*
 * Drives the render system through whole engine frames and checks the view it picked, the counts
 * it reports and the pixels it leaves. World and canvas scenes are drawn offscreen, with probe
 * points projected through the view of the last frame. The null renderer covers the headless case,
 * where views, effects and layout must still advance although nothing is drawn. Each test builds
 * its objects in the engine's world first, then runs a frame, and only then reads results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/components/LineRenderer.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/render/components/ParticleEffect.h"
#include "platform/render/components/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecordingPainter.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/vcam/CameraLens.h"

namespace sa::app::test {
namespace {

using render::MeshRenderer;

constexpr Color Black{0, 0, 0, 1};

// The camera is neither tagged nor made the main one; each test chooses how it is to be found. The
// world owns the object, so the reference ends when the world is cleared.
GameObject& MakeCamera(Engine& engine, const std::string& name, Vec3 position, float fieldOfView = 60) {
  GameObject& camera = engine.GetWorld().CreateObject(name);
  camera.GetTransform().SetPosition(position);
  CameraLens& lens = camera.AddComponent<CameraLens>();
  lens.SetFieldOfView(fieldOfView);
  return camera;
}

// The shape name serves both as the object's name and as the mesh to draw.
MeshRenderer& MakeMesh(Engine& engine, const char* shape, Vec3 position, Vec3 size, Color color) {
  GameObject& object = engine.GetWorld().CreateObject(std::string(shape));
  object.GetTransform().SetPosition(position);
  MeshRenderer& mesh = object.AddComponent<MeshRenderer>();
  mesh.mesh = shape;
  mesh.size = size;
  mesh.color = color;
  return mesh;
}

// Uses the view of the last frame, so a frame must have run since the camera last moved. The depth
// is dropped, so pass points in front of the camera.
Vec2 Project(const RenderSystem& system, Vec3 world) {
  const Vec3 screen = render::WorldToScreen(system.LastView(), world);
  return {screen.x, screen.y};
}

// The world through the main camera, on the GL renderer.

class RenderSystemScene : public OffscreenScene {};

TEST_F(RenderSystemScene, PrimitivesShowTheirColoursWhereTheMainCameraProjectsThem) {
  GameObject& camera = MakeCamera(*engine, "Camera", {0, 0, -10});
  camera.SetTag("MainCamera");
  struct Case {
    const char* shape;
    Vec3 position;
    Color color;
  };
  // One shape for each quarter of the view. At distance 10 the half height is 10 · tan 30° = 5.77
  // and the half width 5.77 · 1080 / 2340 = 2.66, so a shape centred at 1.4 and 1.2 wide, ending
  // at 2.0, fits.
  const Case cases[] = {
      {"Box", {-1.4f, 2, 0}, {1, 0, 0, 1}},
      {"Sphere", {1.4f, 2, 0}, {0, 1, 0, 1}},
      {"Cylinder", {-1.4f, -2.5f, 0}, {0, 0, 1, 1}},
      {"Capsule", {1.4f, -2.5f, 0}, {1, 1, 0, 1}},
  };
  // The view is about ±2.7 units wide and ±5.8 high at the objects' distance.
  for (const Case& c : cases) MakeMesh(*engine, c.shape, c.position, {1.2f, 1.2f, 1.2f}, c.color);
  // A disabled renderer in the middle must leave the sky there.
  MakeMesh(*engine, "Box", {0, 0, 0}, {1, 1, 1}, {1, 0, 1, 1}).SetEnabled(false);

  const render::Image image = Frame();
  EXPECT_EQ(renderSystem->LastView().position, Vec3(0, 0, -10));
  // Four, not five: the disabled box is not counted.
  EXPECT_EQ(renderSystem->LastCounts().meshes, 4);
  for (const Case& c : cases) {
    EXPECT_TRUE(LogicalPixelNear(image, Project(*renderSystem, c.position), c.color)) << c.shape;
  }
  EXPECT_TRUE(LogicalPixelNear(image, Project(*renderSystem, {0, 0, 0}), Black));
  // Well above the upper shapes, whose centres project to about y = 1575.
  EXPECT_TRUE(LogicalPixelNear(image, {540, 2200}, Black));
}

TEST_F(RenderSystemScene, MovingTheMainCameraMovesTheScene) {
  GameObject& camera = MakeCamera(*engine, "Camera", {0, 0, -10});
  // Set directly this time, with no tag involved.
  engine->Cameras().SetMainCamera(&camera);
  MakeMesh(*engine, "Box", {0, 0, 0}, {2, 2, 2}, {1, 0, 0, 1});
  EXPECT_TRUE(LogicalPixelNear(Frame(), {540, 1170}, {1, 0, 0, 1}));
  // Stepping the camera right puts the box left of the centre.
  camera.GetTransform().SetPosition({1.5f, 0, -10});
  // The box now spans -2.5 to -0.5 from the camera's axis, clear of the centre. Its middle
  // projects to about x = 540 - 304 = 236.
  const render::Image moved = Frame();
  EXPECT_TRUE(LogicalPixelNear(moved, {540, 1170}, Black));
  const Vec2 box = Project(*renderSystem, {0, 0, 0});
  EXPECT_LT(box.x, 540);
  EXPECT_TRUE(LogicalPixelNear(moved, box, {1, 0, 0, 1}));
}

TEST_F(RenderSystemScene, LineRendererDrawsItsStrokeAndScrollsItsDashes) {
  GameObject& camera = MakeCamera(*engine, "Camera", {0, 0, -10});
  camera.SetTag("MainCamera");
  auto& solid = engine->GetWorld().CreateObject("Solid").AddComponent<render::LineRenderer>();
  // Both lines run past the visible half width of about 2.66, so their ends are out of view.
  solid.points = {{-4, 2, 0}, {4, 2, 0}};
  solid.startWidth = solid.endWidth = 0.6f;
  solid.startColor = solid.endColor = {0, 1, 0, 1};
  auto& dashed = engine->GetWorld().CreateObject("Dashed").AddComponent<render::LineRenderer>();
  dashed.points = {{-4, -2, 0}, {4, -2, 0}};
  dashed.startWidth = dashed.endWidth = 0.6f;
  dashed.startColor = dashed.endColor = {1, 1, 1, 1};
  dashed.dashed = true;
  dashed.textureScale = 1;

  const render::Image image = Frame();
  EXPECT_EQ(renderSystem->LastCounts().lines, 2);
  EXPECT_TRUE(LogicalPixelNear(image, Project(*renderSystem, {0, 2, 0}), {0, 1, 0, 1}));
  // One unit above the stroke's middle, while the stroke reaches only 0.3.
  EXPECT_TRUE(LogicalPixelNear(image, Project(*renderSystem, {0, 3, 0}), Black));

  // Samples along the dashed line: some inked, some not, and half a repeat of offset swaps them.
  auto inked = [&](const render::Image& frame) {
    std::vector<bool> on;
    // 64 samples from -2.4 to 2.4, just inside the view and about 0.08 apart.
    for (int i = 0; i < 64; ++i) {
      int x = 0, y = 0;
      LogicalToPixel(Project(*renderSystem, {-2.4f + 4.8f * static_cast<float>(i) / 63.0f, -2, 0}), x, y);
      on.push_back(frame.At(x, y).r > 0.5f);
    }
    return on;
  };
  const std::vector<bool> before = inked(image);
  const auto onCount = std::count(before.begin(), before.end(), true);
  // Between a quarter and three quarters inked: a solid line would give 64 and a missing one 0.
  EXPECT_GT(onCount, 16);
  EXPECT_LT(onCount, 48);
  dashed.textureOffset = 0.5f;
  const std::vector<bool> after = inked(Frame());
  int swapped = 0;
  for (std::size_t i = 0; i < before.size(); ++i) swapped += before[i] != after[i];
  // Samples on the soft edges of a dash may not flip, so 40 of 64 is enough.
  EXPECT_GT(swapped, 40) << "scrolling the offset by half a repeat should swap dashes and gaps";
}

// Adds a canvas to the offscreen scene, with helpers that hang rectangles and images below it.
// Positions are in logical units with y upwards.
class CanvasScene : public OffscreenScene {
 protected:
  // Without a parent the new object goes directly under the canvas.
  UiRect& AddRect(const std::string& name, const UiRectDef& def, GameObject* parent = nullptr) {
    return engine->GetWorld().CreateObject(name, parent ? parent : canvas).AddComponent<UiRect>(def);
  }
  sa::Image& AddImage(const std::string& name, const UiRectDef& def, Color color,
                      GameObject* parent = nullptr) {
    return AddRect(name, def, parent).GetGameObject().AddComponent<sa::Image>(ImageDef{.color = color});
  }
  // Counts pixels with strong red, so white and red ink both qualify and the region must be kept
  // clear of red images. Image rows run downwards, so the region's top-left corner is (min x, max
  // y). The end column and row are left out, and parts outside the image are skipped.
  static int BrightPixels(const render::Image& image, Vec2 logicalMin, Vec2 logicalMax) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    LogicalToPixel({logicalMin.x, logicalMax.y}, x0, y0);
    LogicalToPixel({logicalMax.x, logicalMin.y}, x1, y1);
    int bright = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y) {
      for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) bright += image.At(x, y).r > 0.6f;
    }
    return bright;
  }

  void SetUp() override {
    OffscreenScene::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it must be checked
    // before the engine is used.
    if (HasFatalFailure()) return;
    canvas = &engine->GetWorld().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }

  // Owned by the engine's world.
  GameObject* canvas = nullptr;
};

TEST_F(CanvasScene, ImageTextAndSliderDrawWhereTheLayoutPutsThem) {
  // Anchors and pivot sit at the bottom-left corner, so the image covers (100, 100) to (400, 300).
  // The outside probes lie 50 units to its right and 50 above it.
  AddImage("Red",
           {.anchorMin = {0, 0},
            .anchorMax = {0, 0},
            .pivot = {0, 0},
            .anchoredPosition = {100, 100},
            .sizeDelta = {300, 200}},
           {1, 0, 0, 1});

  // Hung from the top-left corner: x runs from 60 to 1020, y from 2040 to 2280.
  UiRect& label = AddRect("Label", {.anchorMin = {0, 1},
                                    .anchorMax = {0, 1},
                                    .pivot = {0, 1},
                                    .anchoredPosition = {60, -60},
                                    .sizeDelta = {960, 240}});
  label.GetGameObject().AddComponent<Text>(TextDef{.text = "MMM",
                                                   .pixelSize = 120,
                                                   .color = {1, 1, 1, 1},
                                                   .alignment = TextAlignment::TopLeft,
                                                   .bold = true});

  // Centred on x = 540 with its bottom at 600, so its top is at 680 and the probe at 720 is clear
  // of it.
  sa::Image& track = AddImage("Track",
                              {.anchorMin = {0.5f, 0},
                               .anchorMax = {0.5f, 0},
                               .pivot = {0.5f, 0},
                               .anchoredPosition = {0, 600},
                               .sizeDelta = {800, 80}},
                              {0, 0.4f, 0, 1});
  // Stretched over the whole track by its anchors; the slider then narrows it to the value's
  // share.
  sa::Image& fill = AddImage("Fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                             {0, 0, 1, 1}, &track.GetGameObject());
  Slider& slider = track.GetGameObject().AddComponent<Slider>(SliderDef{.value = 0.25f});
  slider.SetFillRect(fill.GetRect());

  const render::Image image = Frame();
  EXPECT_TRUE(LogicalPixelNear(image, {250, 200}, {1, 0, 0, 1}));
  EXPECT_TRUE(LogicalPixelNear(image, {450, 200}, Black));
  EXPECT_TRUE(LogicalPixelNear(image, {250, 350}, Black));

  // The track spans x 140–940; a quarter of it (to 340) is filled.
  EXPECT_TRUE(LogicalPixelNear(image, {240, 640}, {0, 0, 1, 1}));
  EXPECT_TRUE(LogicalPixelNear(image, {740, 640}, {0, 0.4f, 0, 1}));
  EXPECT_TRUE(LogicalPixelNear(image, {540, 720}, Black));

  // Top-left alignment: the ink sits in the text's box at the rectangle's top-left corner and
  // nowhere else in the rectangle.
  const Vec2 size = renderer->MeasureText("MMM", 120, render::FontWeight::Bold);
  const Vec2 boxMin{60, 2340 - 60 - size.y};
  const Vec2 boxMax{60 + size.x, 2340 - 60};
  const int inBox = BrightPixels(image, boxMin, boxMax);
  // The box is measured in pixels as well, because the ink is counted in pixels and the image may
  // be smaller than the logical screen.
  int boxPixelsX = 0, boxPixelsY = 0, endX = 0, endY = 0;
  LogicalToPixel({boxMin.x, boxMax.y}, boxPixelsX, boxPixelsY);
  LogicalToPixel({boxMax.x, boxMin.y}, endX, endY);
  // Letter strokes fill only part of their box, so an eighth of its area is asked for.
  EXPECT_GT(inBox, (endX - boxPixelsX) * (endY - boxPixelsY) / 8) << "too little ink in the text's box";
  // The strips to the right of the text and below it, up to the label's edges. The gap of 8 units
  // spares the glyphs' soft edges.
  EXPECT_EQ(BrightPixels(image, {boxMax.x + 8, 2340 - 300}, {1020, 2340 - 60}), 0);
  EXPECT_EQ(BrightPixels(image, {60, 2340 - 300}, {1020, boxMin.y - 8}), 0);

  // At value 1 the fill reaches x = 940, so it covers the probe at 740 that showed bare track
  // before.
  slider.SetValue(1);
  EXPECT_TRUE(LogicalPixelNear(Frame(), {740, 640}, {0, 0, 1, 1}));
}

TEST_F(CanvasScene, InterfaceDrawsOverTheWorld) {
  GameObject& camera = MakeCamera(*engine, "Camera", {0, 0, -10});
  camera.SetTag("MainCamera");
  MakeMesh(*engine, "Box", {0, 0, 0}, {4, 4, 4}, {1, 0, 0, 1});
  // Only the size is given, and the default placement centres it: it covers 50 units each way from
  // the middle. The probe at 1300, 130 above, therefore still shows the box behind.
  AddImage("Cover", {.sizeDelta = {100, 100}}, {0, 0, 1, 1});
  const render::Image image = Frame();
  EXPECT_TRUE(LogicalPixelNear(image, {540, 1170}, {0, 0, 1, 1}));
  EXPECT_TRUE(LogicalPixelNear(image, {540, 1300}, {1, 0, 0, 1}));
}

// The same system over the null renderer.

class NullRenderSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    auto created = render::NullRenderer::Create();
    ASSERT_TRUE(created.IsOk()) << created.GetError().message;
    renderer = std::move(created).Value();
    renderSystem = std::make_unique<RenderSystem>(engine, *renderer);
  }

  // Members are destroyed in reverse order, so the render system goes before the renderer and the
  // engine it refers to. Keep this order.
  Engine engine;
  std::unique_ptr<render::NullRenderer> renderer;
  std::unique_ptr<RenderSystem> renderSystem;
};

// Both cameras exist in every case and differ in position, field of view and far clip, so the view
// shows which one was used.
TEST_F(NullRenderSystem, ViewComesFromTheBrainsCameraElseTheTaggedOneElseTheDefault) {
  struct Case {
    const char* name;
    bool tagged;
    bool brain;
    Vec3 expectedPosition;
    float expectedFieldOfView;
  };
  const Case cases[] = {
      {"Neither", false, false, {0, 0, 0}, 60},
      {"TaggedOnly", true, false, {1, 2, 3}, 40},
      {"BrainWins", true, true, {-5, 1, 0}, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.GetWorld().DestroyAll();
    // The choice made in the previous case must not carry over into this one.
    engine.Cameras().SetMainCamera(nullptr);
    GameObject& tagged = MakeCamera(engine, "Tagged", {1, 2, 3}, 40);
    if (c.tagged) tagged.SetTag("MainCamera");
    GameObject& chosen = MakeCamera(engine, "Chosen", {-5, 1, 0}, 25);
    chosen.GetComponent<CameraLens>()->SetFarClip(300);
    if (c.brain) engine.Cameras().SetMainCamera(&chosen);
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(renderSystem->LastView().position, c.expectedPosition);
    EXPECT_FLOAT_EQ(renderSystem->LastView().fieldOfView, c.expectedFieldOfView);
    // Only the chosen camera's far clip was changed; the default view and an untouched lens both
    // give 1000.
    EXPECT_FLOAT_EQ(renderSystem->LastView().farPlane, c.brain ? 300.0f : 1000.0f);
  }
}

TEST_F(NullRenderSystem, EffectsAndTrailsFollowGameTimeWhileTheNullRendererIsSentNothing) {
  GameObject& effectObject = engine.GetWorld().CreateObject("Effect");
  auto& effect = effectObject.AddComponent<render::ParticleEffect>();
  GameObject& mover = engine.GetWorld().CreateObject("Mover");
  auto& trail = mover.AddComponent<render::TrailRenderer>();
  // Long enough that no point expires: four frames last only about 0.07 seconds.
  trail.time = 10;

  for (int frame = 1; frame <= 4; ++frame) {
    // A new place each frame, so that each tick adds a trail point.
    mover.GetTransform().SetPosition({static_cast<float>(frame), 0, 0});
    engine.Tick(1.0 / 60.0);
  }
  EXPECT_EQ(trail.PointCount(), 4);
  // The whole burst is out and no particle has died yet.
  EXPECT_EQ(effect.Particles().size(), static_cast<std::size_t>(effect.burst));
  // Nobody sees a headless frame: the renderer gets none and the system counts nothing drawn.
  EXPECT_EQ(renderSystem->LastCounts().trails, 0);
  EXPECT_EQ(renderSystem->LastCounts().particleEffects, 0);
  EXPECT_EQ(renderer->LastFrameStats().particles, 0);
  EXPECT_EQ(renderer->LastFrameStats().lines, 0);
  EXPECT_FALSE(renderer->InFrame());

  // At time scale 0 the particles hold still.
  engine.GetTime().SetTimeScale(0);
  // A copy, because the effect's own particles are compared with it after later ticks.
  const std::vector<render::Particle> held = effect.Particles();
  mover.GetTransform().SetPosition({9, 0, 0});
  engine.Tick(1.0 / 60.0);
  // Fatal on a mismatch, as the loop below indexes both lists by the same count.
  ASSERT_EQ(effect.Particles().size(), held.size());
  for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(effect.Particles()[i].position, held[i].position);
  engine.GetTime().SetTimeScale(1);
  engine.Tick(1.0 / 60.0);
  EXPECT_NE(effect.Particles().front().position, held.front().position);
}

TEST_F(NullRenderSystem, InterfaceIsLaidOutEachFrameButPaintedNowhere) {
  // A painter given to the interface system before is taken away: painting happens only
  // through the render system's painter, and headless not at all; the layout the game reads
  // (where elements are, what a touch would hit) is still made every frame.
  RecordingPainter stray;
  // A local, destroyed before the fixture's engine, so the engine must have let go of it by then.
  engine.Ui().SetPainter(&stray);
  // The new system is built before the old one is destroyed, so for a moment both exist on this
  // engine.
  renderSystem = std::make_unique<RenderSystem>(engine, *renderer);
  GameObject& canvas = engine.GetWorld().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& panel = engine.GetWorld().CreateObject("Panel", &canvas);
  panel.AddComponent<UiRect>(UiRectDef{.sizeDelta = {200, 100}});
  // A rounded sprite, so that any painting would show in the renderer's rounded-rectangle count
  // checked at the end.
  panel.AddComponent<sa::Image>(ImageDef{.sprite = Sprite::RoundedRect(20)});
  engine.Tick(1.0 / 60.0);
  const UiRect& rect = *panel.GetComponent<UiRect>();
  EXPECT_TRUE(rect.IsOnScreen());
  EXPECT_FLOAT_EQ(rect.ScreenBounds().Width(), 200);
  // The new size shows in the screen bounds once the next tick has laid the canvas out again.
  panel.GetComponent<UiRect>()->SetSizeDelta({300, 100});
  engine.Tick(1.0 / 60.0);
  EXPECT_FLOAT_EQ(rect.ScreenBounds().Width(), 300);
  EXPECT_EQ(stray.FramesBegun(), 0u);
  EXPECT_EQ(renderer->LastFrameStats().roundedRects, 0);
  EXPECT_FALSE(renderer->InFrame());
}

}  // namespace
}  // namespace sa::app::test
