#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"

namespace sa::render::test {

/// One offscreen window (540 × 1170 unless a test resizes it) and GL renderer shared by a suite.
/// When the offscreen driver cannot give a GL context the suite fails, naming the reason; it
/// never skips.
class OffscreenGl : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  /// Lighting that shows material colours unchanged: white ambient, no sun, shadows or fog,
  /// and a flat sky of `sky`.
  static Lighting FlatLighting(Color sky);
  /// A camera at (0, 0, −10) looking along +z with a 60° field of view.
  static CameraView FrontCamera();
  /// Draws nothing but `draw`'s submissions under `camera` and returns the screenshot.
  template <typename F>
  Image Render(const CameraView& camera, F&& draw) {
    renderer->BeginFrame(camera);
    draw(*renderer);
    renderer->EndFrame();
    auto image = renderer->ReadPixels();
    EXPECT_TRUE(image.IsOk()) << (image.IsOk() ? "" : image.GetError().message);
    return image.IsOk() ? std::move(image).Value() : Image{};
  }

  static Window* window;
  static GlRenderer* renderer;
};

/// Largest channel difference between two colours (alpha ignored).
float ColorDistance(Color a, Color b);

/// Asserts that the pixel at window (x, y) (row 0 at the top) is within `tolerance` of `expected`.
::testing::AssertionResult PixelNear(const Image& image, int x, int y, Color expected,
                                     float tolerance = 0.02f);

}  // namespace sa::render::test
