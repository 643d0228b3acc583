/*
 * Builds the window and GL renderer once per suite, lends them to the tests as raw pointers, and
 * supplies the lighting, camera and pixel checks they use. A failed set-up leaves both pointers
 * null and records the reason, which SetUp then reports for each test.
 */
#include "OffscreenGl.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/log/Log.h"

namespace sa::render::test {
namespace {

// Declared before the renderer so that at program exit, too, the renderer is destroyed first,
// while its window still exists.
std::unique_ptr<Window> ownedWindow;
std::unique_ptr<GlRenderer> ownedRenderer;
std::string setUpError;

}  // namespace

Window* OffscreenGl::window = nullptr;
GlRenderer* OffscreenGl::renderer = nullptr;

void OffscreenGl::SetUpTestSuite() {
  log::SetEcho(false);
  setUpError.clear();
  auto created = Window::Create({.width = 540, .height = 1170, .mode = WindowMode::Offscreen});
  if (!created) {
    setUpError = created.GetError().message;
    return;
  }
  ownedWindow = std::move(created).Value();
  auto gl = GlRenderer::Create(*ownedWindow);
  if (!gl) {
    setUpError = gl.GetError().message;
    ownedWindow.reset();
    return;
  }
  ownedRenderer = std::move(gl).Value();
  // Published only once both objects exist, so a test sees either a complete pair or two nulls.
  window = ownedWindow.get();
  renderer = ownedRenderer.get();
}

void OffscreenGl::TearDownTestSuite() {
  renderer = nullptr;
  window = nullptr;
  ownedRenderer.reset();
  ownedWindow.reset();
}

void OffscreenGl::SetUp() {
  ASSERT_TRUE(renderer != nullptr) << "offscreen GL is unavailable, so nothing can be drawn: " << setUpError;
  // Undoes what an earlier test did to the shared objects, such as resizing the window to 1080 ×
  // 1920.
  window->SetSize(540, 1170);
  renderer->SetLighting({});
}

Lighting OffscreenGl::FlatLighting(Color sky) {
  Lighting lighting;
  lighting.sunIntensity = 0;
  lighting.ambientSky = {1, 1, 1};
  lighting.ambientGround = {1, 1, 1};
  lighting.shadowStrength = 0;
  lighting.fogStart = lighting.fogEnd = 0;
  lighting.skyTop = lighting.skyHorizon = lighting.skyBelow = sky;
  return lighting;
}

CameraView OffscreenGl::FrontCamera() { return {.position = {0, 0, -10}, .fieldOfView = 60}; }

float ColorDistance(Color a, Color b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

::testing::AssertionResult PixelNear(const Image& image, int x, int y, Color expected, float tolerance) {
  // Comes before At, so a wrong position fails with a readable message instead of reading outside
  // the image.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is outside the " << image.width
                                         << "x" << image.height << " image";
  }
  const Color got = image.At(x, y);
  if (ColorDistance(got, expected) <= tolerance) return ::testing::AssertionSuccess();
  std::ostringstream out;
  out << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", " << got.b << "), expected ("
      << expected.r << ", " << expected.g << ", " << expected.b << ") within " << tolerance;
  return ::testing::AssertionFailure() << out.str();
}

}  // namespace sa::render::test
