/*
 * Draws small scenes into an offscreen window and compares chosen pixels of the read-back image
 * with colours worked out by hand. A test sets the lighting, hands its draw calls to Render as a
 * lambda, then samples fixed pixels or projects world points through WorldToScreen and
 * ScreenMapping. Lighting has to be set before Render, because that call runs the whole frame and
 * returns its pixels. The window and renderer are shared, but the fixture resets size and lighting
 * before each test, so a test may change both without restoring them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "OffscreenGl.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Palette.h"
#include "platform/render/Png.h"

namespace sa::render::test {
namespace {

// The closest pair, Sky and Blue, still differs by 0.2 in green, ten times PixelNear's default
// tolerance, so one colour cannot pass for another.
constexpr Color Sky{0.2f, 0.4f, 0.8f};
constexpr Color Red{0.9f, 0.1f, 0.1f};
constexpr Color Blue{0.1f, 0.2f, 0.9f};

// The scale applies first, so the position stays in world units: a unit box at {0, 0, 2} with
// scale {4, 4, 1} spans z from 1.5 to 2.5.
Mat4 At(Vec3 position, Vec3 scale = {1, 1, 1}) {
  return glm::scale(glm::translate(Mat4(1.0f), position), scale);
}

class GlScene : public OffscreenGl {
 protected:
  void ExpectShadowDownWind(ShadowFilter filter);
};

TEST_F(GlScene, RedBoxAtTheCentreIsRedAtTheCentrePixelAndSkyElsewhere) {
  renderer->SetLighting(FlatLighting(Sky));
  const Image image = Render(FrontCamera(), [](Renderer& r) {
    r.DrawMesh(r.Primitive(PrimitiveShape::Box), At({0, 0, 0}, {2, 2, 2}), {.color = Red});
  });
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 1170);
  EXPECT_TRUE(PixelNear(image, 270, 585, Red));
  // The box's near face spans 2 / (2 · 9 · tan 30°) of the screen height: about ±112 pixels.
  EXPECT_TRUE(PixelNear(image, 270, 585 - 100, Red));
  EXPECT_TRUE(PixelNear(image, 270, 585 - 125, Sky));
  EXPECT_TRUE(PixelNear(image, 20, 20, Sky));
  EXPECT_TRUE(PixelNear(image, 520, 1150, Sky));
}

TEST_F(GlScene, ObjectsLandWhereWorldToScreenPutsThem) {
  renderer->SetLighting(FlatLighting(Sky));
  const CameraView camera{
      .position = {3, 6, -12}, .rotation = math::FromEuler({25, -10, 0}), .fieldOfView = 50};
  // Places points along the camera's own axes, so they are in view without working out world
  // coordinates for the tilted camera.
  auto seen = [&](float ahead, float right, float up) {
    return camera.position + camera.Forward() * ahead + camera.Right() * right + camera.Up() * up;
  };
  const Vec3 spots[] = {seen(12, 0, 0), seen(10, -2, 3), seen(16, 1.5f, -4)};
  const Image image = Render(camera, [&](Renderer& r) {
    for (const Vec3& spot : spots) {
      r.DrawMesh(r.Primitive(PrimitiveShape::Sphere), At(spot, {0.8f, 0.8f, 0.8f}), {.color = Red});
    }
  });
  const ScreenMapping mapping(540, 1170);
  for (const Vec3& spot : spots) {
    const Vec3 screen = WorldToScreen(camera, spot);
    const Vec2 pixel = mapping.LogicalToWindow({screen.x, screen.y});
    // Truncating to whole pixels still hits the target: even the farthest sphere, radius 0.4 at
    // depth 16, reaches roughly 30 pixels from its centre.
    EXPECT_TRUE(PixelNear(image, static_cast<int>(pixel.x), static_cast<int>(pixel.y), Red))
        << "sphere at " << spot.x << ", " << spot.y << ", " << spot.z;
  }
}

TEST_F(GlScene, NearerMeshHidesFartherOneWhateverTheDrawOrder) {
  renderer->SetLighting(FlatLighting(Sky));
  // The blue box's front is 7.5 units away and reaches about 68 pixels from the centre; the red
  // one's is 11.5 away and reaches about 176. The sample 100 pixels up therefore sees red, while
  // both cover the centre and the nearer must win. Running both orders shows that depth decides,
  // not submission.
  for (bool nearFirst : {true, false}) {
    const Image image = Render(FrontCamera(), [&](Renderer& r) {
      const MeshId box = r.Primitive(PrimitiveShape::Box);
      if (nearFirst) r.DrawMesh(box, At({0, 0, -2}), {.color = Blue});
      r.DrawMesh(box, At({0, 0, 2}, {4, 4, 1}), {.color = Red});
      if (!nearFirst) r.DrawMesh(box, At({0, 0, -2}), {.color = Blue});
    });
    EXPECT_TRUE(PixelNear(image, 270, 585, Blue)) << "near drawn first: " << nearFirst;
    EXPECT_TRUE(PixelNear(image, 270, 585 - 100, Red)) << "near drawn first: " << nearFirst;
  }
}

TEST_F(GlScene, SeeThroughMeshBlendsOverWhatIsBehind) {
  renderer->SetLighting(FlatLighting(Sky));
  const Image image = Render(FrontCamera(), [](Renderer& r) {
    const MeshId box = r.Primitive(PrimitiveShape::Box);
    // Submitted before the opaque box on purpose: see-through meshes are drawn last.
    r.DrawMesh(box, At({0, 0, -3}), {.color = {Blue.r, Blue.g, Blue.b, 0.5f}});
    r.DrawMesh(box, At({0, 0, 2}, {3, 3, 1}), {.color = Red});
  });
  // Half red and half blue give (0.5, 0.15, 0.5). In submission order blue would mix with the sky
  // instead, and red would then cover it or be hidden.
  const Color mixed = math::Lerp(Red, Blue, 0.5f);
  EXPECT_TRUE(PixelNear(image, 270, 585, mixed, 0.03f));
}

TEST_F(GlScene, OutlineRingsTheSilhouetteOnlyWhenAsked) {
  renderer->SetLighting(FlatLighting(Sky));
  constexpr Color Yellow{1, 0.85f, 0.1f};
  for (bool outlined : {false, true}) {
    const Image image = Render(FrontCamera(), [&](Renderer& r) {
      r.DrawMesh(r.Primitive(PrimitiveShape::Box), At({0, 0, 0}, {2, 2, 2}),
                 {.color = Red, .outline = outlined, .outlineColor = Yellow, .outlineWidth = 12});
    });
    // The box's edge is about 112 window pixels above the centre; 12 logical pixels are 6 here.
    const int edge = 585 - 112;
    EXPECT_TRUE(PixelNear(image, 270, 585, Red));
    // The pass without an outline proves that the ring comes from the flag. The sample 12 pixels
    // above the edge lies past the 6-pixel ring both times, so it limits the ring's width.
    EXPECT_TRUE(PixelNear(image, 270, edge - 3, outlined ? Yellow : Sky, 0.05f)) << "outlined: " << outlined;
    EXPECT_TRUE(PixelNear(image, 270, edge - 12, Sky)) << "outlined: " << outlined;
  }
}

TEST_F(GlScene, SunLightsFacesTurnedTowardsItMoreThanOthers) {
  Lighting lighting = FlatLighting(Sky);
  lighting.sunColor = {1, 1, 1};
  lighting.sunIntensity = 0.6f;
  // Equal sky and ground ambient give a base of 0.4 whichever way a face points. With the sun
  // straight on, the front face reaches 0.4 + 0.6 · 1 = 1; with the sun reversed it keeps 0.4.
  lighting.ambientSky = lighting.ambientGround = {0.4f, 0.4f, 0.4f};
  lighting.sunDirection = {0, 0, 1};  // shining along the camera's view: lights the faces it sees
  renderer->SetLighting(lighting);
  const Image lit = Render(FrontCamera(), [](Renderer& r) {
    r.DrawMesh(r.Primitive(PrimitiveShape::Box), At({0, 0, 0}, {2, 2, 2}), {.color = {1, 1, 1}});
  });
  lighting.sunDirection = {0, 0, -1};
  renderer->SetLighting(lighting);
  const Image unlit = Render(FrontCamera(), [](Renderer& r) {
    r.DrawMesh(r.Primitive(PrimitiveShape::Box), At({0, 0, 0}, {2, 2, 2}), {.color = {1, 1, 1}});
  });
  EXPECT_TRUE(PixelNear(lit, 270, 585, {1, 1, 1}));
  EXPECT_TRUE(PixelNear(unlit, 270, 585, {0.4f, 0.4f, 0.4f}));
}

TEST_F(GlScene, RaisedBoxCastsAShadowDownWind) {
  // The samples lie at least 0.6 units from the shadow's edge, so soft and hard filtering must
  // agree on them.
  for (ShadowFilter filter : {ShadowFilter::Soft, ShadowFilter::Hard}) {
    SCOPED_TRACE(filter == ShadowFilter::Soft ? "soft shadows" : "hard shadows");
    ExpectShadowDownWind(filter);
  }
}

// Looks straight down from height 12 at a white floor with a thin box floating over z = 3.
// FlatLighting switches sun and shadows off, so both are set again here; at strength 1 a shadowed
// point loses the whole sun term and keeps the ambient 0.4.
void GlScene::ExpectShadowDownWind(ShadowFilter filter) {
  Lighting lighting = FlatLighting(Sky);
  lighting.shadowFilter = filter;
  lighting.sunColor = {1, 1, 1};
  lighting.sunIntensity = 0.6f;
  lighting.ambientSky = lighting.ambientGround = {0.4f, 0.4f, 0.4f};
  lighting.sunDirection = {1, -1, 0};  // light travels towards +x as it falls
  lighting.shadowStrength = 1;
  renderer->SetLighting(lighting);
  const CameraView camera{.position = {0, 12, 0}, .rotation = math::FromEuler({90, 0, 0})};
  const Image image = Render(camera, [](Renderer& r) {
    r.DrawMesh(r.Primitive(PrimitiveShape::Plane), At({0, 0, 0}, {3, 1, 3}), {.color = {1, 1, 1}});
    r.DrawMesh(r.Primitive(PrimitiveShape::Box), At({0, 2, 3}, {2, 0.2f, 2}), {.color = Red});
  });
  const ScreenMapping mapping(540, 1170);
  auto pixelNear = [&](Vec3 world, Color expected) {
    const Vec3 s = WorldToScreen(camera, world);
    const Vec2 p = mapping.LogicalToWindow({s.x, s.y});
    return PixelNear(image, static_cast<int>(p.x), static_cast<int>(p.y), expected, 0.03f);
  };
  // The box 2 units up throws its shadow 2 units along +x: ground x in [0.9, 3.1] at z = 3.
  const float sunlit = 0.4f + 0.6f * std::sqrt(0.5f);
  // From above, the box hides the floor only to about x = 1.2, so the sample at 2.5 shows shadow
  // and not box. The other two points lie outside the shadow and take the sun at 45°: 0.4 + 0.6 ·
  // 0.707, about 0.82.
  EXPECT_TRUE(pixelNear({2.5f, 0, 3}, {0.4f, 0.4f, 0.4f}));
  EXPECT_TRUE(pixelNear({-2.5f, 0, 3}, {sunlit, sunlit, sunlit}));
  EXPECT_TRUE(pixelNear({2.5f, 0, -3}, {sunlit, sunlit, sunlit}));
}

TEST_F(GlScene, MeshOutOfViewStillCastsItsShadowIntoIt) {
  Lighting lighting = FlatLighting(Sky);
  lighting.sunColor = {1, 1, 1};
  lighting.sunIntensity = 0.6f;
  lighting.ambientSky = lighting.ambientGround = {0.4f, 0.4f, 0.4f};
  lighting.sunDirection = {1, -1, 0};
  lighting.shadowStrength = 1;
  renderer->SetLighting(lighting);
  const CameraView camera{.position = {0, 12, 0}, .rotation = math::FromEuler({90, 0, 0})};
  // Six units below the camera the view is about ±1.6 units wide: x = −8 is far outside it.
  const Vec3 caster{-8, 6, 0};
  // Guards the setup: even the caster's nearest edge, at x = -7, must project left of the screen,
  // or the test would prove nothing about meshes out of view.
  ASSERT_LT(WorldToScreen(camera, caster + Vec3{1, 0, 0}).x, 0);
  const Image image = Render(camera, [&](Renderer& r) {
    r.DrawMesh(r.Primitive(PrimitiveShape::Plane), At({0, 0, 0}, {3, 1, 3}), {.color = {1, 1, 1}});
    r.DrawMesh(r.Primitive(PrimitiveShape::Box), At(caster, {2, 0.2f, 2}), {.color = Red});
  });
  const ScreenMapping mapping(540, 1170);
  auto pixelNear = [&](Vec3 world, Color expected) {
    const Vec3 s = WorldToScreen(camera, world);
    const Vec2 p = mapping.LogicalToWindow({s.x, s.y});
    return PixelNear(image, static_cast<int>(p.x), static_cast<int>(p.y), expected, 0.03f);
  };
  const float sunlit = 0.4f + 0.6f * std::sqrt(0.5f);
  // The caster spans x from -9 to -7 at heights 5.9 to 6.1, so light falling at 45° puts its
  // shadow at x from -3.1 to -0.9.
  EXPECT_TRUE(pixelNear({-2, 0, 0}, {0.4f, 0.4f, 0.4f}));
  EXPECT_TRUE(pixelNear({2, 0, 0}, {sunlit, sunlit, sunlit}));
}

TEST_F(GlScene, ParticlesFaceTheCameraAsColouredSquares) {
  renderer->SetLighting(FlatLighting(Sky));
  const Particle particles[] = {{.position = {0, 0, 0}, .size = 2, .color = Red},
                                {.position = {0, 3, 0}, .size = 1, .color = Blue}};
  // Seen from an angle, a camera-facing square still covers its full size on screen.
  const CameraView camera{.position = {-6, 0, -8}, .rotation = math::LookRotation({6, 0, 8})};
  // The view is turned about 37° from the z axis. A square fixed to the world's x and y axes would
  // look only about 0.8 times as wide and fail the inner edge check.
  const Image image = Render(camera, [&](Renderer& r) { r.DrawParticles(particles); });
  const ScreenMapping mapping(540, 1170);
  for (const Particle& p : particles) {
    const Vec3 s = WorldToScreen(camera, p.position);
    const Vec2 pixel = mapping.LogicalToWindow({s.x, s.y});
    EXPECT_TRUE(PixelNear(image, static_cast<int>(pixel.x), static_cast<int>(pixel.y), p.color));
    // The edge lies half a size to the camera's right.
    const Vec3 edge = WorldToScreen(camera, p.position + camera.Right() * (p.size * 0.5f));
    const Vec2 inside = mapping.LogicalToWindow({edge.x - 6, edge.y});
    const Vec2 outside = mapping.LogicalToWindow({edge.x + 6, edge.y});
    EXPECT_TRUE(PixelNear(image, static_cast<int>(inside.x), static_cast<int>(inside.y), p.color));
    EXPECT_TRUE(PixelNear(image, static_cast<int>(outside.x), static_cast<int>(outside.y), Sky));
  }
}

TEST_F(GlScene, CompoundMeshKeepsEachPartsTint) {
  renderer->SetLighting(FlatLighting(Sky));
  const MeshPart parts[] = {
      {.shape = PrimitiveShape::Box, .transform = At({-1, 0, 0}), .color = Red},
      {.shape = PrimitiveShape::Box, .transform = At({1, 0, 0}), .color = Blue},
  };
  // The part colours are stored in the mesh's vertices, so it is drawn with default options and
  // the tints seen must come from there.
  const MeshId compound = renderer->CreateMesh(MeshBuilder::Compound(parts));
  const Image image = Render(FrontCamera(), [&](Renderer& r) { r.DrawMesh(compound, At({0, 0, 0}), {}); });
  // The pixels are already read back, and the shared renderer would otherwise keep the mesh after
  // this test.
  renderer->DestroyMesh(compound);
  const ScreenMapping mapping(540, 1170);
  const CameraView camera = FrontCamera();
  for (const MeshPart& part : parts) {
    const Vec3 s = WorldToScreen(camera, Vec3(part.transform[3]));
    const Vec2 p = mapping.LogicalToWindow({s.x, s.y});
    EXPECT_TRUE(PixelNear(image, static_cast<int>(p.x), static_cast<int>(p.y), part.color));
  }
}

TEST_F(GlScene, WiderWindowLetterboxesTheSceneBetweenBars) {
  renderer->SetLighting(FlatLighting(Sky));
  window->SetSize(1080, 1920);
  const Image image = Render(FrontCamera(), [](Renderer& r) {
    r.DrawMesh(r.Primitive(PrimitiveShape::Box), At({0, 0, 0}, {2, 2, 2}), {.color = Red});
  });
  ASSERT_EQ(image.width, 1080);
  ASSERT_EQ(image.height, 1920);
  // The scene keeps its 540 : 1170 shape, so at height 1920 the canvas is about 886 wide, with a
  // bar of about 97 on each side.
  const PixelRect canvas = ScreenMapping(1080, 1920).Canvas();
  EXPECT_TRUE(PixelNear(image, canvas.x / 2, 960, palette::Letterbox));
  EXPECT_TRUE(PixelNear(image, canvas.x + canvas.width + canvas.x / 2, 960, palette::Letterbox));
  EXPECT_TRUE(PixelNear(image, canvas.x + 4, 960, Sky));
  EXPECT_TRUE(PixelNear(image, 540, 960, Red));
}

TEST_F(GlScene, ScreenshotWritesAPngOfTheFrame) {
  renderer->SetLighting(FlatLighting(Sky));
  const Image image = Render(FrontCamera(), [](Renderer& r) {
    r.DrawMesh(r.Primitive(PrimitiveShape::Box), At({0, 0, 0}, {2, 2, 2}), {.color = Red});
  });
  const std::string path = ::testing::TempDir() + "render-screenshot.png";
  const Result<void> written = WritePng(path, image);
  ASSERT_TRUE(written.IsOk()) << written.GetError().message;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fclose(file);
  EXPECT_EQ(static_cast<std::size_t>(size), EncodePng(image).size());
  std::remove(path.c_str());
}

}  // namespace
}  // namespace sa::render::test
