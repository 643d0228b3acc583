#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/Window.h"

namespace sa::app::test {

/// One offscreen window (540 × 1170) and GL renderer shared by a suite, and per test an engine
/// whose render system draws through them. When the offscreen driver gives no GL context every
/// test fails with the reason; none is skipped.
class OffscreenScene : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  /// Lighting that shows material colours unchanged (white ambient, no sun, shadows or fog)
  /// over a flat sky of `sky`.
  static render::Lighting FlatLighting(Color sky);
  /// Runs one engine frame and returns what it drew.
  render::Image Frame();

  static render::Window* window;
  static render::GlRenderer* renderer;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<RenderSystem> renderSystem;
};

/// The pixel (row 0 at the top) of a 540 × 1170 picture under a logical screen point.
void LogicalToPixel(Vec2 logical, int& x, int& y);
/// Largest channel difference of two colours (alpha ignored).
float ColorDistance(Color a, Color b);
/// Checks the pixel at column `x`, row `y` (row 0 at the top) is within `tolerance` of `expected`.
::testing::AssertionResult PixelNear(const render::Image& image, int x, int y, Color expected,
                                     float tolerance = 0.03f);
/// The same for the pixel under a logical screen point.
::testing::AssertionResult LogicalPixelNear(const render::Image& image, Vec2 logical, Color expected,
                                            float tolerance = 0.03f);

/// Reads an 8-bit RGBA PNG without interlacing (what the game writes); fails with the reason.
Result<render::Image> ReadPng(const std::string& path);

}  // namespace sa::app::test
