/*
 * Tests how a canvas designed for 1080 × 2340 units is fitted to windows of other sizes. The first
 * table checks the mapping alone against worked numbers, without a scene. The later tests set a
 * screen size on the fixture, lay out real elements and compare their screen bounds and hits with
 * that mapping. Window pixels count down from the top, while screen pixels and canvas units count
 * up from the bottom, so several checks flip y.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasScaler.h"

namespace sa {
namespace {

using testing::ExpectRectNear;

struct ScaleCase {
  const char* name;
  Vec2 window;
  CanvasScaleMode mode;
  // 0 follows the width ratio, 1 the height ratio, and values between blend the two; 0.5 gives
  // their geometric mean.
  float match;
  float scale;      ///< window pixels per canvas unit
  Vec2 canvasSize;  ///< canvas units
  Vec2 offset;      ///< window pixels to the canvas origin
};

class ScaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleTable, MapsTheReferenceCanvasOntoTheWindow) {
  const ScaleCase& c = GetParam();
  const CanvasMapping mapping = CanvasScaler{.mode = c.mode, .match = c.match}.Map(c.window);
  EXPECT_NEAR(mapping.scaleFactor, c.scale, 1e-5f);
  EXPECT_NEAR(mapping.canvasSize.x, c.canvasSize.x, 1e-2f);
  EXPECT_NEAR(mapping.canvasSize.y, c.canvasSize.y, 1e-2f);
  EXPECT_NEAR(mapping.offset.x, c.offset.x, 1e-3f);
  EXPECT_NEAR(mapping.offset.y, c.offset.y, 1e-3f);

  // Window pixels count from the top-left corner downwards; canvas units from the bottom-left up.
  const Vec2 topLeftOfCanvas = mapping.CanvasToWindow({0, mapping.canvasSize.y});
  EXPECT_NEAR(topLeftOfCanvas.x, c.offset.x, 1e-2f);
  // Adds up the height from the bottom: offset, then the scaled canvas, and what is left lies
  // above it. For 1080 × 1920 in Letterbox mode that is 1920 - 0 - 2340 * 0.820513, so about 0.
  EXPECT_NEAR(topLeftOfCanvas.y, c.window.y - c.offset.y - mapping.canvasSize.y * c.scale, 1e-2f);
  const Vec2 windowCentre = c.window * 0.5f;
  const Vec2 canvasCentre = mapping.WindowToCanvas(windowCentre);
  EXPECT_NEAR(canvasCentre.x, mapping.canvasSize.x * 0.5f, 1e-2f);
  EXPECT_NEAR(canvasCentre.y, mapping.canvasSize.y * 0.5f, 1e-2f);
  // The coordinates differ, so swapped axes would show. In the wide letterbox case x = 17 lies
  // left of the canvas and maps to about -97 units, and the way back must still hold there.
  const Vec2 back = mapping.CanvasToWindow(mapping.WindowToCanvas({17, 33}));
  EXPECT_NEAR(back.x, 17, 1e-3f);
  EXPECT_NEAR(back.y, 33, 1e-3f);
}

using Mode = CanvasScaleMode;
// For 1080 × 1920 the width ratio is 1080 / 1080 = 1 and the height ratio 1920 / 2340 = 0.820513.
// Half match gives sqrt(1 * 0.820513) = 0.905822, and the canvas grows to 1080 / 0.905822 =
// 1192.288 units wide. Letterbox takes the smaller ratio, keeps 1080 × 2340 and centres it: (1080
// - 1080 * 0.820513) / 2 = 96.923 pixels on each side.
INSTANTIATE_TEST_SUITE_P(
    WindowSizes, ScaleTable,
    ::testing::Values(
        ScaleCase{"Default540x1170", {540, 1170}, Mode::MatchWidthOrHeight, 0.5f, 0.5f, {1080, 2340}, {0, 0}},
        ScaleCase{"Default540x1170Letterbox", {540, 1170}, Mode::Letterbox, 0, 0.5f, {1080, 2340}, {0, 0}},
        ScaleCase{
            "Wide1080x1920MatchWidth", {1080, 1920}, Mode::MatchWidthOrHeight, 0, 1, {1080, 1920}, {0, 0}},
        ScaleCase{"Wide1080x1920MatchHeight",
                  {1080, 1920},
                  Mode::MatchWidthOrHeight,
                  1,
                  0.820513f,
                  {1316.25f, 2340},
                  {0, 0}},
        ScaleCase{"Wide1080x1920MatchHalf",
                  {1080, 1920},
                  Mode::MatchWidthOrHeight,
                  0.5f,
                  0.905822f,
                  {1192.288f, 2119.623f},
                  {0, 0}},
        ScaleCase{"Wide1080x1920Letterbox",
                  {1080, 1920},
                  Mode::Letterbox,
                  0,
                  0.820513f,
                  {1080, 2340},
                  {96.923f, 0}},
        ScaleCase{"Tall1125x2436MatchHalf",
                  {1125, 2436},
                  Mode::MatchWidthOrHeight,
                  0.5f,
                  1.041346f,
                  {1080.332f, 2339.28f},
                  {0, 0}},
        ScaleCase{"Tall1125x2436Letterbox",
                  {1125, 2436},
                  Mode::Letterbox,
                  0,
                  1.041026f,
                  {1080, 2340},
                  {0.3462f, 0}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

struct WindowCase {
  const char* name;
  Vec2 window;
};

class CanvasAtWindowSize : public testing::UiFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CanvasAtWindowSize, CornerButtonStaysInTheCornerAtItsScaledSizeAndIsHitThere) {
  const Vec2 window = GetParam().window;
  ui.SetScreenSize(window);
  UiRect& corner = MakeRect("Corner", {.anchorMin = {1, 1},
                                       .anchorMax = {1, 1},
                                       .pivot = {1, 1},
                                       .anchoredPosition = {-20, -20},
                                       .sizeDelta = {200, 100},
                                       .raycastTarget = true});
  ui.UpdateLayout();
  const CanvasMapping expected = canvas.Scaler().Map(window);
  const float s = expected.scaleFactor;
  // Anchor and pivot are both the top-right corner, so the element ends 20 units in from it and
  // starts 20 + 200 = 220 units in across and 20 + 100 = 120 down. On screen these distances are
  // multiplied by s.
  ExpectRectNear(corner.ScreenBounds(),
                 {{window.x - 220 * s, window.y - 120 * s}, {window.x - 20 * s, window.y - 20 * s}}, 1e-2f);
  ExpectRectNear(corner.CanvasBounds(),
                 {{expected.canvasSize.x - 220, expected.canvasSize.y - 120},
                  {expected.canvasSize.x - 20, expected.canvasSize.y - 20}},
                 1e-2f);
  // A click 30 window pixels in from the top-right corner, as the window system reports it.
  const Vec2 clickWindow{window.x - 30 * s, 30 * s};
  // Turns the downward window y into the upward screen y that hit queries take. The point is 30 *
  // s in from both edges, past the 20-unit margin; the point at 10 * s lies in the margin and must
  // hit nothing.
  const Vec2 clickScreen{clickWindow.x, window.y - clickWindow.y};
  EXPECT_EQ(HitNames(clickScreen), std::vector<std::string>{"Corner"});
  EXPECT_TRUE(HitNames({window.x - 10 * s, window.y - 10 * s}).empty());
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, CanvasAtWindowSize,
                         ::testing::Values(WindowCase{"W540x1170", {540, 1170}},
                                           WindowCase{"W1080x1920", {1080, 1920}},
                                           WindowCase{"W1125x2436", {1125, 2436}}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

class LetterboxTest : public testing::UiFixture {};

TEST_F(LetterboxTest, KeepsTheReferenceSizeAndCentresTheCanvas) {
  canvas.SetScaler({.mode = CanvasScaleMode::Letterbox});
  ui.SetScreenSize({1080, 1920});
  UiRect& origin = MakeBox("Origin", {0, 0}, {100, 100});
  ui.UpdateLayout();
  // The height is the tighter fit, so it sets the scale; the spare width becomes the two side bars
  // of 96.923 pixels.
  const float s = 1920.0f / 2340.0f;
  ExpectRectNear(origin.ScreenBounds(), {{96.923f, 0}, {96.923f + 100 * s, 100 * s}}, 1e-2f);
  EXPECT_EQ(canvas.CanvasRect(), (Rect2{{0, 0}, {1080, 2340}}));
}

}  // namespace
}  // namespace sa
