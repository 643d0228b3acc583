/*
 * Checks what the interface hands to its painter: the order of calls, the colours and alpha after
 * groups and button tints, the screen transform, and the geometry of filled shapes and text. Each
 * test builds elements through the fixture, runs Frame, and reads the calls from the recording
 * painter. Changes to an element show up in the calls after the next Frame, so tests that alter
 * something run another one before looking again. The fill cases share one parameterised test
 * body, with the expected operation and bounds given per row.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "UiFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sa {
namespace {

using ::testing::ElementsAre;
using testing::ExpectRectNear;

// A triangle pointing right, as a play control would draw it.
const IconShape Triangle{"triangle", [](IconCanvas& icon) {
                           // The corners reach neither side of the -1 to 1 design area and are
                           // uneven in x, so the bounds in the fill table reveal both scale and
                           // placement.
                           icon.Polygon({{-0.55f, -0.78f}, {0.82f, 0.0f}, {-0.55f, 0.78f}});
                         }};

// Adds graphics to rectangles the fixture has made, and reads back the paint order by colour.
class PaintTest : public testing::UiFixture {
 public:
  Image& AddImage(UiRect& rect, const ImageDef& def = {}) {
    return rect.GetGameObject().AddComponent<Image>(def);
  }
  Text& AddText(UiRect& rect, TextDef def) { return rect.GetGameObject().AddComponent<Text>(std::move(def)); }
  /// Red channel of each call identifies the image that made it in these tests.
  std::vector<float> CallReds() const {
    std::vector<float> reds;
    for (const PaintCall& call : painter.Calls()) reds.push_back(call.color.r);
    return reds;
  }
};

TEST_F(PaintTest, DrawsInHierarchyPreOrderWithLaterSiblingsOnTop) {
  UiRect& a = MakeBox("A", {0, 0}, {100, 100});
  UiRect& a1 = MakeBox("A1", {0, 0}, {10, 10}, &a.GetGameObject());
  UiRect& a2 = MakeBox("A2", {0, 0}, {10, 10}, &a.GetGameObject());
  UiRect& b = MakeBox("B", {0, 0}, {100, 100});
  // Created last but parented to A1, so it must paint straight after A1 and before A2; painting in
  // creation order would put it after B.
  UiRect& a1x = MakeBox("A1x", {0, 0}, {5, 5}, &a1.GetGameObject());
  AddImage(a, {.color = {0.1f, 0, 0, 1}});
  AddImage(a1, {.color = {0.2f, 0, 0, 1}});
  AddImage(a2, {.color = {0.3f, 0, 0, 1}});
  AddImage(b, {.color = {0.4f, 0, 0, 1}});
  AddImage(a1x, {.color = {0.5f, 0, 0, 1}});
  Frame();
  // Exact float comparison works because the same literals pass through unchanged: no group alpha
  // or tint touches the red channel here.
  EXPECT_THAT(CallReds(), ElementsAre(0.1f, 0.2f, 0.5f, 0.3f, 0.4f));
  EXPECT_EQ(painter.FramesBegun(), 1u);
  EXPECT_EQ(painter.FramesEnded(), 1u);
  EXPECT_EQ(painter.ScreenSize(), Vec2(1080, 2340));
}

TEST_F(PaintTest, WorldCanvasesDrawFirstThenScreenCanvasesBySortOrder) {
  GameObject& top = world.CreateObject("Top");
  // Created after the fixture's own canvas, which keeps its default sort order; 3 must put this
  // one above it.
  top.AddComponent<Canvas>(CanvasDef{.sortOrder = 3});
  GameObject& worldCanvas = world.CreateObject("Gauges");
  Canvas& gauges =
      worldCanvas.AddComponent<Canvas>(CanvasDef{.mode = CanvasMode::WorldSpace, .sortOrder = 10});
  // Stands in for a camera: world x and y times 100 become screen pixels, so (1, 2, 0) would land
  // at (100, 200).
  gauges.SetWorldToScreen([](const Vec3& p) { return std::optional<Vec2>(Vec2(p.x, p.y) * 100.0f); });
  // Images are added in the reverse of the expected order, so creation order cannot make the test
  // pass.
  AddImage(MakeRect("OnTop", {}, &top), {.color = {0.3f, 0, 0, 1}});
  AddImage(MakeRect("Hud", {}), {.color = {0.2f, 0, 0, 1}});
  AddImage(MakeRect("Gauge", {}, &worldCanvas), {.color = {0.1f, 0, 0, 1}});
  Frame();
  EXPECT_THAT(CallReds(), ElementsAre(0.1f, 0.2f, 0.3f));
}

TEST_F(PaintTest, GroupAlphaMultipliesDownIntoEveryGraphic) {
  UiRect& panel = MakeBox("Panel", {0, 0}, {500, 500});
  UiRect& row = MakeBox("Row", {0, 0}, {500, 100}, &panel.GetGameObject());
  UiRect& icon = MakeBox("Icon", {0, 0}, {100, 100}, &row.GetGameObject());
  UiRect& label = MakeBox("Label", {100, 0}, {300, 100}, &row.GetGameObject());
  AddImage(panel, {.color = {1, 1, 1, 0.8f}});
  AddImage(icon, {.color = {1, 1, 1, 0.5f}});
  AddText(label, {.text = "150", .color = {1, 1, 0, 1}});
  panel.SetAlpha(0.5f);
  row.SetAlpha(0.5f);
  Frame();
  // Three graphics give three calls; the row has no graphic and contributes only its alpha.
  ASSERT_EQ(painter.Calls().size(), 3u);
  // A group's alpha also applies to the graphic on the same element, so the panel's image gets 0.8
  // × 0.5 = 0.4. The icon and label lie under both groups, whose alphas multiply to 0.25.
  EXPECT_FLOAT_EQ(painter.Calls()[0].color.a, 0.8f * 0.5f);
  EXPECT_FLOAT_EQ(painter.Calls()[1].color.a, 0.5f * 0.25f);
  EXPECT_FLOAT_EQ(painter.Calls()[2].color.a, 0.25f);
  EXPECT_EQ(painter.TextOf(painter.Calls()[2]), "150");

  panel.SetAlpha(0);
  Frame();
  // The painter holds just the latest frame's calls, so an empty list means this frame painted
  // nothing, not even the children of the transparent panel.
  EXPECT_TRUE(painter.Calls().empty()) << "a fully transparent group paints nothing";
}

TEST_F(PaintTest, GraphicAlphaAndColourAreTweenableProperties) {
  Image& image = AddImage(MakeBox("Title", {0, 0}, {10, 10}));
  image.SetColor({1, 0, 0, 1});
  // Out of range on purpose: the stored alpha is clamped to 1.
  image.SetAlpha(1.7f);
  EXPECT_FLOAT_EQ(image.Alpha(), 1.0f);
  image.SetAlpha(0.25f);
  Frame();
  ASSERT_EQ(painter.Calls().size(), 1u);
  // SetAlpha replaces the alpha given by SetColor and leaves red, green and blue as they were.
  EXPECT_EQ(painter.Calls()[0].color, (Color{1, 0, 0, 0.25f}));
  image.SetEnabled(false);
  Frame();
  EXPECT_TRUE(painter.Calls().empty());
}

TEST_F(PaintTest, CallsCarryTheElementsScreenTransform) {
  UiRect& box = MakeBox("Box", {100, 200}, {300, 50});
  // The pivot of a MakeBox rectangle is its lower-left corner, so doubling x stretches it to the
  // right: it covers 100 to 700 in canvas units instead of 100 to 400.
  box.SetLocalScale({2, 1, 1});
  AddImage(box, {.sprite = Sprite::RoundedRect(12)});
  // Half the logical 1080 × 2340 screen in both directions, so canvas units map to pixels at 0.5.
  ui.SetScreenSize({540, 1170});
  Frame();
  ASSERT_EQ(painter.Calls().size(), 1u);
  const PaintCall& call = painter.Calls()[0];
  EXPECT_EQ(call.op, PaintOp::RoundedRect);
  // The radius stays in the element's own units; scaling is left to the transform carried by the
  // call.
  EXPECT_FLOAT_EQ(call.radius, 12);
  // Canvas x 100 to 700 and y 200 to 250, halved, give 50 to 350 and 100 to 125.
  ExpectRectNear(painter.ScreenBounds(call), {{50, 100}, {350, 125}});
}

// One row of the fill table: the sprite, method and amount go into the image, and the operation
// and bounds are what must come out.
struct FillCase {
  // Becomes the test's name suffix, so it must be unique in the table and made of letters, digits
  // or underscores.
  const char* name;
  Sprite sprite;
  FillMethod method;
  float amount;
  PaintOp op;
  Rect2 localBounds;  ///< of the drawn geometry; the element is 200 × 100 centred on its pivot
};

class ImageFillTable : public testing::UiFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTable, DrawsTheShownShare) {
  const FillCase& c = GetParam();
  UiRect& gauge = MakeRect("Gauge", {.sizeDelta = {200, 100}});
  gauge.GetGameObject().AddComponent<Image>(
      ImageDef{.sprite = c.sprite, .fillMethod = c.method, .fillAmount = c.amount});
  Frame();
  ASSERT_EQ(painter.Calls().size(), 1u);
  const PaintCall& call = painter.Calls()[0];
  EXPECT_EQ(call.op, c.op);
  const Rect2 screen = painter.ScreenBounds(call);
  // The element is centred on the screen, so subtracting (540, 1170) turns screen bounds into
  // local ones. The tolerance is wider than the default because a polygon can only approximate an
  // arc.
  ExpectRectNear(screen.Translated(-Vec2(540, 1170)), c.localBounds, 0.5f);
}

// Horizontal fill grows from the left and vertical from the bottom: a quarter of the 200 width is
// 50, so the rectangle ends at x = -50. Circles and rings take the shorter side, 100, as their
// diameter. With FillMethod::None the amount 0.3 has no effect. A partly swept ring still reports
// its whole bounds, so its angles are tested separately below. The icon scales by 50 and ignores
// its fill: -0.55, 0.82 and 0.78 become -27.5, 41 and 39.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTable,
    ::testing::Values(
        FillCase{"RectWhole",
                 Sprite::Rect(),
                 FillMethod::None,
                 0.3f,
                 PaintOp::RoundedRect,
                 {{-100, -50}, {100, 50}}},
        FillCase{"RectHorizontal",
                 Sprite::Rect(),
                 FillMethod::Horizontal,
                 0.25f,
                 PaintOp::RoundedRect,
                 {{-100, -50}, {-50, 50}}},
        FillCase{"RectVertical",
                 Sprite::Rect(),
                 FillMethod::Vertical,
                 0.5f,
                 PaintOp::RoundedRect,
                 {{-100, -50}, {100, 0}}},
        // A quarter clockwise from twelve o'clock is the top-right quadrant.
        FillCase{"RectRadialQuarter",
                 Sprite::Rect(),
                 FillMethod::Radial,
                 0.25f,
                 PaintOp::Polygon,
                 {{0, 0}, {100, 50}}},
        FillCase{"RectRadialHalf",
                 Sprite::Rect(),
                 FillMethod::Radial,
                 0.5f,
                 PaintOp::Polygon,
                 {{0, -50}, {100, 50}}},
        FillCase{
            "CircleWhole", Sprite::Circle(), FillMethod::None, 1, PaintOp::Circle, {{-50, -50}, {50, 50}}},
        FillCase{"CircleHorizontalHalf",
                 Sprite::Circle(),
                 FillMethod::Horizontal,
                 0.5f,
                 PaintOp::Polygon,
                 {{-50, -50}, {0, 50}}},
        FillCase{"CircleRadialQuarter",
                 Sprite::Circle(),
                 FillMethod::Radial,
                 0.25f,
                 PaintOp::Polygon,
                 {{0, 0}, {50, 50}}},
        FillCase{
            "RingRadial", Sprite::Ring(10), FillMethod::Radial, 0.4f, PaintOp::Ring, {{-50, -50}, {50, 50}}},
        FillCase{"IconIgnoresFill",
                 Sprite::Icon(Triangle),
                 FillMethod::Horizontal,
                 0.1f,
                 PaintOp::Polygon,
                 {{-27.5f, -39}, {41, 39}}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST_F(PaintTest, RingRadialFillSweepsClockwiseFromTwelve) {
  AddImage(MakeRect("Timer", {.sizeDelta = {100, 100}}),
           {.sprite = Sprite::Ring(8), .fillMethod = FillMethod::Radial, .fillAmount = 0.75f});
  Frame();
  ASSERT_EQ(painter.Calls().size(), 1u);
  const PaintCall& call = painter.Calls()[0];
  // Angles run counterclockwise from the right, so 90 is twelve o'clock and a negative sweep goes
  // clockwise: 0.75 × 360 = 270.
  EXPECT_FLOAT_EQ(call.startDegrees, 90);
  EXPECT_FLOAT_EQ(call.sweepDegrees, -270);
  EXPECT_FLOAT_EQ(call.radius, 50);
  EXPECT_FLOAT_EQ(call.thickness, 8);
}

TEST_F(PaintTest, EmptyFillDrawsNothingAndFillAmountClamps) {
  Image& image = AddImage(MakeRect("Ink", {}), {.fillMethod = FillMethod::Horizontal, .fillAmount = 1});
  // Clamped to 0, at which the image makes no paint call at all, rather than one with empty
  // geometry.
  image.SetFillAmount(-0.5f);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0);
  Frame();
  EXPECT_TRUE(painter.Calls().empty());
  image.SetFillAmount(3);
  EXPECT_FLOAT_EQ(image.FillAmount(), 1);
}

TEST_F(PaintTest, TextDrawsShadowThenTextWithOutline) {
  Text& text = AddText(MakeRect("Money", {.sizeDelta = {400, 100}}),
                       {.text = "1250", .pixelSize = 64, .color = {1, 1, 1, 0.5f}, .bold = true});
  text.SetOutline(3, {0, 0, 0, 1});
  text.SetShadow({4, -4}, {0, 0, 0, 0.5f});
  Frame();
  ASSERT_EQ(painter.Calls().size(), 2u);
  const PaintCall& shadow = painter.Calls()[0];
  const PaintCall& main = painter.Calls()[1];
  EXPECT_EQ(painter.TextOf(shadow), "1250");
  // The shadow is painted first so that the text covers it; y points up, so (4, -4) moves it right
  // and down.
  ExpectRectNear(shadow.rect, main.rect.Translated({4, -4}));
  // The text's own alpha of 0.5 also fades its shadow, 0.5 × 0.5 = 0.25, and its outline, 1 × 0.5
  // = 0.5.
  EXPECT_FLOAT_EQ(shadow.color.a, 0.25f);
  EXPECT_FLOAT_EQ(main.color.a, 0.5f);
  EXPECT_FLOAT_EQ(main.textStyle.outlineWidth, 3);
  EXPECT_FLOAT_EQ(main.textStyle.outlineColor.a, 0.5f);
  EXPECT_TRUE(main.textStyle.bold);
  EXPECT_FLOAT_EQ(main.textStyle.pixelSize, 64);
}

TEST_F(PaintTest, BestFitShrinksALongTextToItsRectangleButNeverGrows) {
  Text& text = AddText(MakeRect("Name", {.sizeDelta = {275, 200}}), {.text = "ABCDEFGHIJ", .pixelSize = 100});
  text.SetBestFit(true, 10);
  Frame();
  ASSERT_EQ(painter.Calls().size(), 1u);
  // Ten characters at 0.55 of the size each: 550 wide at size 100, so 50 fits 275.
  EXPECT_NEAR(painter.Calls()[0].textStyle.pixelSize, 50, 1e-3f);
  // Two characters need 2 × 0.55 × 100 = 110 of the 275 available, so the size must return to the
  // full 100: fitting starts from the requested size, not from the last fitted one, and stops
  // there despite the spare room.
  text.SetText("AB");
  Frame();
  EXPECT_NEAR(painter.Calls()[0].textStyle.pixelSize, 100, 1e-3f);
}

TEST_F(PaintTest, APressedButtonTintsItsGraphicAndShrinks) {
  UiRect& rect = MakeRect("Play", {.sizeDelta = {200, 200}});
  AddImage(rect, {.color = {1, 0.5f, 1, 1}});
  Button& button = rect.GetGameObject().AddComponent<Button>(
      ButtonDef{.pressedTint = {0.5f, 0.5f, 0.5f, 1}, .pressedScale = 0.9f});
  // Queued before Frame because input is handled at its start; the press then already shows in
  // that frame's painting. The point is the button's centre.
  ui.QueuePointer({0, UiPointerPhase::Down, {540, 1170}});
  Frame();
  EXPECT_TRUE(button.IsPressed());
  ASSERT_EQ(painter.Calls().size(), 1u);
  // The tint multiplies the image's colour channel by channel: green is 0.5 × 0.5 = 0.25.
  EXPECT_EQ(painter.Calls()[0].color, (Color{0.5f, 0.25f, 0.5f, 1}));
  // Scaling by 0.9 about the centre makes 200 into 180, so the edges lie 90 from (540, 1170).
  ExpectRectNear(painter.ScreenBounds(painter.Calls()[0]), {{450, 1080}, {630, 1260}});

  // No release is queued: disabling alone must end the pressed look, which brings back the full
  // 200 × 200 size and swaps in the default disabled tint.
  button.SetInteractable(false);
  Frame();
  EXPECT_FLOAT_EQ(painter.Calls()[0].color.a, 0.5f) << "disabled tint";
  ExpectRectNear(painter.ScreenBounds(painter.Calls()[0]), {{440, 1070}, {640, 1270}});
}

}  // namespace
}  // namespace sa
