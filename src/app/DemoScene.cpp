/*
 * Builds a demonstration scene from code in one pass. Build sets the renderer's lighting, then
 * runs the helpers in turn; they create named objects in the engine's world, add components and,
 * where a part is worth reaching later, give Build a reference whose address it keeps in the
 * DemoScene it returns. The interface helper writes its pointers into that struct itself. Motion
 * comes from endless tweens started on the engine's tween system, so the engine's own updates
 * carry it on after Build returns. The camera anchor, the runner's circle and the outlined box
 * share one centre point.
 */
#include "app/DemoScene.h"

#include <array>
#include <cmath>
#include <string>

#include "art/Icons.h"
#include "art/Palette.h"
#include "platform/engine/Engine.h"
#include "platform/render/Lighting.h"
#include "platform/render/Renderer.h"
#include "platform/render/components/LineRenderer.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/render/components/ParticleEffect.h"
#include "platform/render/components/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/vcam/CameraLens.h"
#include "platform/vcam/VirtualCamera.h"

namespace sa::app {
namespace {

namespace palette = art::palette;
using render::MeshRenderer;

// The middle of the scene: the camera orbits it and the runner circles it.
constexpr Vec3 Middle{0, 0, 4.5f};

// Returns the renderer rather than the object, so that a caller can change one more setting on the
// spot, as the road does with its shadow. The position is local: it counts from the parent when
// there is one and from the world's origin when there is none.
MeshRenderer& AddMesh(World& world, const std::string& name, const char* shape, Vec3 position, Vec3 size,
                      Color color, GameObject* parent = nullptr) {
  GameObject& object = world.CreateObject(name, parent);
  object.GetTransform().SetLocalPosition(position);
  MeshRenderer& mesh = object.AddComponent<MeshRenderer>();
  mesh.mesh = shape;
  mesh.size = size;
  mesh.color = color;
  return mesh;
}

void BuildStage(World& world) {
  GameObject& stage = world.CreateObject("Stage");
  MeshRenderer& floor = AddMesh(world, "Floor", "Plane", Middle, {3, 1, 3}, palette::Ground, &stage);
  floor.castShadows = false;
  // The slab is 0.02 high and centred at 0.01, so it spans 0 to 0.02. Its top lies just above the
  // floor, since two surfaces at the same height would flicker through each other.
  AddMesh(world, "Road", "Box", {0, 0.01f, 4.5f}, {3, 0.02f, 30}, palette::Road, &stage).castShadows = false;
  AddMesh(world, "Back Wall", "Box", {0, 2, 16}, {24, 4, 0.5f}, palette::Wall, &stage);
  AddMesh(world, "Left Wall", "Box", {-10, 1.5f, 6}, {0.5f, 3, 20}, palette::WallAccent, &stage);
  AddMesh(world, "Right Wall", "Box", {10, 1.5f, 6}, {0.5f, 3, 20}, palette::WallAccent, &stage);
  AddMesh(world, "Roof Beam", "Box", {0, 4.2f, 16}, {24, 0.4f, 1.2f}, palette::Roof, &stage);

  struct Prop {
    const char* shape;
    Vec3 position;
    Vec3 size;
    Color color;
  };
  // The y values stand each prop on the floor at height 0: boxes and spheres use half their height
  // (1.8 gives 0.9), cylinders and capsules the whole of size.y (0.4 gives 0.4). Change a size and
  // its y has to change with it.
  const std::array props{
      Prop{"Box", {-3.8f, 0.5f, 1.5f}, {1, 1, 1}, palette::Wood},
      Prop{"Box", {-4.2f, 0.9f, 8}, {1.4f, 1.8f, 1.4f}, palette::WallAccent},
      Prop{"Sphere", {-2.5f, 0.6f, 1.5f}, {1.2f, 1.2f, 1.2f}, palette::Bystander},
      Prop{"Sphere", {-2.5f, 0.9f, 9}, {1.8f, 1.8f, 1.8f}, palette::Foliage},
      Prop{"Cylinder", {2.5f, 1, 1.5f}, {1, 1, 1}, palette::Roof},
      Prop{"Cylinder", {2.5f, 0.4f, 9}, {1.6f, 0.4f, 1.6f}, palette::Wood},
      Prop{"Capsule", {3.8f, 1, 1.5f}, {1, 1, 1}, palette::Agent},
      Prop{"Capsule", {4.2f, 0.8f, 8}, {0.8f, 0.8f, 0.8f}, palette::Skin},
  };
  for (const Prop& prop : props) {
    // Each shape is listed twice, so the names repeat, such as two objects called "Box Prop"; a
    // search by name cannot tell them apart.
    AddMesh(world, std::string(prop.shape) + " Prop", prop.shape, prop.position, prop.size, prop.color,
            &stage);
  }
}

// The camera rig: the brain puts the virtual camera on the main camera; the camera follows an
// anchor whose heading turns, so it orbits the middle while looking at it.
GameObject& BuildCameras(Engine& engine) {
  World& world = engine.GetWorld();
  GameObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<CameraLens>().SetFieldOfView(55);
  engine.Cameras().SetMainCamera(&camera);

  GameObject& anchor = world.CreateObject("Orbit Anchor");
  anchor.GetTransform().SetPosition(Middle);
  // A turn of 360 degrees in 30 seconds is 12 degrees a second. Linear easing keeps that speed
  // even, and incremental loops add each turn to the last, so the heading does not pause or jump
  // between loops.
  engine.Tweens()
      .Rotate(anchor.GetTransform(), {0, 360, 0}, 30, RotateMode::WorldAxisAdd)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);

  GameObject& rig = world.CreateObject("Demo Camera");
  VirtualCamera& virtualCamera = rig.AddComponent<VirtualCamera>();
  virtualCamera.SetPriority(10);
  virtualCamera.SetFieldOfView(55);
  virtualCamera.SetFollow(&anchor);
  virtualCamera.SetLookAt(&anchor);
  // The follow and aim parts come back as pointers that may be null, so each is tested before it
  // is tuned.
  if (FollowBody* body = virtualCamera.GetFollowBody()) {
    // 12 up and 17 back puts the camera about 20.8 units from the anchor, the square root of 144 +
    // 289.
    body->followOffset = {0, 12, -17};
    // With damping the camera would lag behind the turning anchor instead of holding this offset
    // exactly.
    body->positionDamping = {0, 0, 0};
  }
  if (TrackedAim* aim = virtualCamera.GetTrackedAim()) aim->trackedObjectOffset = {0, 1, 0};
  return camera;
}

render::LineRenderer& BuildPath(Engine& engine) {
  GameObject& object = engine.GetWorld().CreateObject("Bullet Path");
  auto& line = object.AddComponent<render::LineRenderer>();
  constexpr int Points = 40;
  line.SetPositionCount(Points);
  for (int i = 0; i < Points; ++i) {
    // Dividing by Points - 1 lets the last point reach the end of the path: i = 39 gives 39 / 39 =
    // 1.
    const float t = static_cast<float>(i) / (Points - 1);
    // x and z run straight from (-6, 1) to (6, 9) while the height follows a parabola: 0.5 at both
    // ends and, at t = 0.5, 0.5 + 5 * 0.25 = 1.75.
    line.SetPosition(i, {-6 + 12 * t, 0.5f + 5 * t * (1 - t), 1 + 8 * t});
  }
  line.startWidth = line.endWidth = 0.16f;
  line.startColor = line.endColor = palette::BulletPath;
  line.dashed = true;
  line.textureScale = 1.5f;
  // Scrolling the offset walks the dashes along the path, away from its start.
  engine.Tweens()
      .To(
          TweenTarget::Of(line), [l = &line] { return l->textureOffset; },
          [l = &line](float value) { l->textureOffset = value; }, -1.0f, 0.6f)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  return line;
}

render::TrailRenderer& BuildRunner(Engine& engine) {
  GameObject& runner = engine.GetWorld().CreateObject("Runner");
  constexpr float Radius = 3.2f;
  runner.GetTransform().SetPosition(Middle + Vec3(Radius, 0.6f, 0));
  // Built inactive so the trail's settings are in place before it wakes and reserves.
  runner.SetActive(false);
  MeshRenderer& ball = runner.AddComponent<MeshRenderer>();
  ball.mesh = "Sphere";
  ball.size = {0.5f, 0.5f, 0.5f};
  ball.color = palette::UiAccent;
  ball.emission = {0.35f, 0.25f, 0.05f, 1};
  auto& trail = runner.AddComponent<render::TrailRenderer>();
  // A lap takes 3.5 seconds, so 0.9 seconds of trail covers about a quarter of the circle and its
  // tail does not reach round to the ball.
  trail.time = 0.9f;
  trail.startWidth = 0.35f;
  trail.startColor = {1, 0.85f, 0.3f, 0.9f};
  // Alpha 0 at the old end lets the trail fade out instead of stopping at a hard edge.
  trail.endColor = {1, 0.5f, 0.1f, 0};
  runner.SetActive(true);

  constexpr int Steps = 16;
  std::array<Vec3, Steps> circle{};
  for (int i = 0; i < Steps; ++i) {
    // Counting from i + 1 leaves out angle 0, where the runner already stands: the points go from
    // 22.5 degrees to 360. The last one falls on the start, so restarting the loop makes no jump
    // and the trail draws no streak across the circle.
    const float angle = 2 * math::Pi * static_cast<float>(i + 1) / Steps;
    circle[static_cast<std::size_t>(i)] =
        Middle + Vec3(std::cos(angle) * Radius, 0.6f, std::sin(angle) * Radius);
  }
  engine.Tweens()
      .Path(runner.GetTransform(), circle, 3.5f, {.type = PathType::CatmullRom})
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart);
  return trail;
}

render::ParticleEffect& BuildBurst(Engine& engine) {
  GameObject& object = engine.GetWorld().CreateObject("Burst");
  object.GetTransform().SetPosition({-2.2f, 1.2f, 7});
  // Kept inactive during setup, as the runner is, so that the values below are in place before the
  // effect wakes.
  object.SetActive(false);
  auto& effect = object.AddComponent<render::ParticleEffect>();
  // The particles live 1.1 seconds and the replay waits 1.5, so one burst is gone before the next
  // and 48 stay within the limit of 64. Overlapping bursts would ask for 96.
  effect.burst = 48;
  effect.maxParticles = 64;
  effect.lifetime = 1.1f;
  effect.speed = 4.5f;
  effect.size = 0.28f;
  effect.gravity = -5;
  object.SetActive(true);
  // Replays the burst for ever; the sequence dies with the effect.
  engine.Tweens()
      .CreateSequence()
      .AppendInterval(1.5f)
      .AppendCallback([e = Ref<render::ParticleEffect>(&effect)] {
        // The callback holds a Ref and tests it on each turn, so it does not call into an effect
        // that is gone.
        if (render::ParticleEffect* live = e.Get()) live->Play();
      })
      .SetTarget(TweenTarget::Of(effect))
      .SetLoops(-1);
  return effect;
}

UiRect& AddRect(World& world, const std::string& name, GameObject& parent, const UiRectDef& def) {
  return world.CreateObject(name, &parent).AddComponent<UiRect>(def);
}

sa::Image& AddImage(World& world, const std::string& name, GameObject& parent, const UiRectDef& def,
                    const ImageDef& image) {
  UiRect& rect = AddRect(world, name, parent, def);
  return rect.GetGameObject().AddComponent<sa::Image>(image);
}

void BuildInterface(Engine& engine, DemoScene& scene) {
  World& world = engine.GetWorld();
  GameObject& canvas = world.CreateObject("Demo Canvas");
  canvas.AddComponent<Canvas>();

  // The anchors span the full width at the top edge. A width delta of -96 leaves 48 units free on
  // each side, matching the 48 between the panel and the top.
  sa::Image& panel = AddImage(world, "Panel", canvas,
                              {.anchorMin = {0, 1},
                               .anchorMax = {1, 1},
                               .pivot = {0.5f, 1},
                               .anchoredPosition = {0, -48},
                               .sizeDelta = {-96, 340}},
                              {.color = palette::UiPanel, .sprite = Sprite::RoundedRect(40)});
  GameObject& panelObject = panel.GetGameObject();
  UiRect& titleRect = AddRect(world, "Title", panelObject,
                              {.anchorMin = {0, 1},
                               .anchorMax = {1, 1},
                               .pivot = {0.5f, 1},
                               .anchoredPosition = {0, -28},
                               .sizeDelta = {-60, 110}});
  scene.title =
      &titleRect.GetGameObject().AddComponent<Text>(TextDef{.text = "Silent Arc",
                                                            .pixelSize = 84,
                                                            .color = palette::UiText,
                                                            .bold = true,
                                                            .outlineWidth = 5,
                                                            .outlineColor = {0.05f, 0.05f, 0.1f, 1}});

  const std::array icons{&art::icons::Play, &art::icons::Pause,     &art::icons::Gear, &art::icons::Star,
                         &art::icons::Coin, &art::icons::Crosshair, &art::icons::Home};
  for (std::size_t i = 0; i < icons.size(); ++i) {
    // Centres the row on the panel: with seven icons the first sits at (0 - 3) * 128 = -384, the
    // fourth at 0 and the last at 384. At 104 wide they have gaps of 24.
    const float x = (static_cast<float>(i) - (icons.size() - 1) * 0.5f) * 128;
    AddImage(world, "Icon " + std::string(icons[i]->name), panelObject,
             {.anchorMin = {0.5f, 0},
              .anchorMax = {0.5f, 0},
              .anchoredPosition = {x, 100},
              .sizeDelta = {104, 104}},
             {.color = i % 2 ? palette::UiAccent : palette::UiText, .sprite = Sprite::Icon(*icons[i])});
  }

  sa::Image& gauge = AddImage(
      world, "Gauge", canvas,
      {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .anchoredPosition = {190, 420}, .sizeDelta = {200, 200}},
      {.color = palette::UiButton,
       .sprite = Sprite::Ring(26),
       .fillMethod = FillMethod::Radial,
       .fillAmount = 0.7f});
  // The tween starts from the current fill, 0.7, and swings to 0.15 and back, 2.2 seconds each
  // way.
  engine.Tweens()
      .To(
          TweenTarget::Of(gauge), [g = &gauge] { return g->FillAmount(); },
          [g = &gauge](float value) { g->SetFillAmount(value); }, 0.15f, 2.2f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);

  sa::Image& track = AddImage(world, "Ink Gauge", canvas,
                              {.anchorMin = {0.5f, 0},
                               .anchorMax = {0.5f, 0},
                               .pivot = {0.5f, 0},
                               .anchoredPosition = {0, 170},
                               .sizeDelta = {780, 60}},
                              {.color = palette::UiPanel, .sprite = Sprite::RoundedRect(30)});
  GameObject& trackObject = track.GetGameObject();
  sa::Image& fill =
      AddImage(world, "Fill", trackObject, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
               {.color = palette::UiAccent, .sprite = Sprite::RoundedRect(30)});
  sa::Image& handle = AddImage(world, "Handle", trackObject, {.sizeDelta = {96, 96}},
                               {.color = palette::UiText, .sprite = Sprite::Circle()});
  // The slider sits on the track, and the fill and handle are children of the track. Both must
  // exist before their rects can be handed over below.
  Slider& slider = trackObject.AddComponent<Slider>(SliderDef{.value = 0.2f});
  slider.SetFillRect(fill.GetRect());
  slider.SetHandleRect(handle.GetRect());
  // Swings the value between its starting 0.2 and 0.95, going through SetValue as other callers
  // would rather than moving the fill and handle directly.
  engine.Tweens()
      .To(
          TweenTarget::Of(slider), [s = &slider] { return s->Value(); },
          [s = &slider](float value) { s->SetValue(value); }, 0.95f, 2.8f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
  scene.slider = &slider;
}

render::Lighting DemoLighting() {
  render::Lighting lighting;
  // Points down and towards +x and +z. Its length is about 1.25, so it is not a unit vector as
  // written here.
  lighting.sunDirection = {0.45f, -1, 0.6f};
  lighting.shadowStrength = 0.65f;
  lighting.shadowDistance = 36;
  return lighting;
}

}  // namespace

DemoScene DemoScene::Build(Engine& engine, render::Renderer& renderer) {
  renderer.SetLighting(DemoLighting());
  DemoScene scene;
  World& world = engine.GetWorld();
  BuildStage(world);
  // At 1.4 high and centred at 0.7 the box stands on the floor. It fills the middle of the
  // runner's circle, whose radius of 3.2 leaves it well clear.
  MeshRenderer& outlined =
      AddMesh(world, "Aimed Target", "Box", Middle + Vec3(0, 0.7f, 0), {1.2f, 1.4f, 1.2f}, palette::Target);
  outlined.outline = true;
  scene.outlined = &outlined.GetGameObject();
  scene.camera = &BuildCameras(engine);
  scene.path = &BuildPath(engine);
  scene.trail = &BuildRunner(engine);
  scene.burst = &BuildBurst(engine);
  BuildInterface(engine, scene);
  return scene;
}

}  // namespace sa::app
