/*
 * Pins down the arithmetic that turns anchors, pivot, anchored position and size delta into
 * rectangles, first on UiLayout's functions alone and then through UiRect objects in a world. The
 * table feeds a parent rectangle and an anchoring to UiLayout::Place and compares the result in
 * parent units. Two further tests check how rotation and scale act about the pivot. The fixture
 * tests nest elements, so a parent's position and scale have to carry through to canvas and screen
 * coordinates.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiLayout.h"

namespace sa {
namespace {

using testing::ExpectRectNear;

struct PlaceCase {
  const char* name;
  Rect2 parent;
  // The table rows fill this positionally: anchorMin, anchorMax, pivot, anchoredPosition,
  // sizeDelta.
  UiAnchoring anchoring;
  Rect2 expected;          ///< in parent units
  // Lies between the two anchors at the fraction given by the pivot: for anchors 0 to 1 and pivot
  // 0.25 across 1080 units it is 270.
  Vec2 expectedReference;  ///< anchor reference point, parent units
};

const Rect2 Screen{{0, 0}, {1080, 2340}};

class PlaceTable : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTable, PutsTheRectangleWhereAnchorsPivotAndOffsetSay) {
  const PlaceCase& c = GetParam();
  const UiPlacement placement = UiLayout::Place(c.anchoring, c.parent);
  ExpectRectNear(placement.InParent(), c.expected);
  EXPECT_NEAR(placement.anchorReference.x, c.expectedReference.x, 1e-3f);
  EXPECT_NEAR(placement.anchorReference.y, c.expectedReference.y, 1e-3f);
  // The local rectangle keeps the pivot at the origin.
  const Vec2 size = c.expected.Size();
  // With pivot x 0.25 and a width of 1080 the local rectangle starts at -270, so rotation and
  // scale about the origin act about the pivot.
  EXPECT_NEAR(placement.rect.min.x, -c.anchoring.pivot.x * size.x, 1e-3f);
  EXPECT_NEAR(placement.rect.min.y, -c.anchoring.pivot.y * size.y, 1e-3f);
}

// Size is the anchor span times the parent's size plus sizeDelta, and the pivot lands on the
// reference point plus anchoredPosition. For StretchWithMargins the width is 1080 - 40 = 1040
// centred on 540, giving 20 to 1060. ChildOfACentredParent shows that the parent's own minimum
// counts: anchor 1 is x = -50 + 100 = 50, and the offset of 5 makes it 55. MenuBarSlidOffScreen
// shows that a result outside the parent is not clamped: 2340 - 3000 = -660, give or take 140.
INSTANTIATE_TEST_SUITE_P(
    Anchoring, PlaceTable,
    ::testing::Values(
        PlaceCase{"CentredPoint",
                  Screen,
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
                  {{490, 1145}, {590, 1195}},
                  {540, 1170}},
        PlaceCase{"BottomLeftCorner",
                  Screen,
                  {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}},
                  {{10, 20}, {210, 120}},
                  {0, 0}},
        PlaceCase{"TopRightCornerInset",
                  Screen,
                  {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 100}},
                  {{960, 2210}, {1060, 2310}},
                  {1080, 2340}},
        PlaceCase{"StretchFull", Screen, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, Screen, {540, 1170}},
        PlaceCase{"StretchWithMargins",
                  Screen,
                  {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}},
                  {{20, 30}, {1060, 2310}},
                  {540, 1170}},
        PlaceCase{"TopBarStretchedAcross",
                  Screen,
                  {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 200}},
                  {{0, 2040}, {1080, 2240}},
                  {540, 2340}},
        PlaceCase{"PivotInsideAStretch",
                  Screen,
                  {{0, 0}, {1, 0}, {0.25f, 0}, {0, 0}, {0, 300}},
                  {{0, 0}, {1080, 300}},
                  {270, 0}},
        PlaceCase{"ChildOfACentredParent",
                  {{-50, -25}, {50, 25}},
                  {{1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {5, 0}, {20, 10}},
                  {{55, -5}, {75, 5}},
                  {50, 0}},
        PlaceCase{"MenuBarSlidOffScreen",
                  Screen,
                  {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -3000}, {1080, 280}},
                  {{0, -800}, {1080, -520}},
                  {540, 2340}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST(UiLayoutTest, LocalToParentRotatesAndScalesAboutThePivot) {
  UiPlacement placement;
  placement.pivotPosition = {100, 200};
  // Scale applies before rotation: (10, 0) becomes (20, 0), turns to (0, 20) and lands at (100,
  // 220). In the other order the y scale of 3 would act on it and give 230.
  const Affine2 map = UiLayout::LocalToParent(placement, math::FromEuler({0, 0, 90}), {2, 3});
  const Vec2 x = map.Apply({10, 0});
  const Vec2 y = map.Apply({0, 10});
  EXPECT_NEAR(x.x, 100, 1e-3f);
  EXPECT_NEAR(x.y, 220, 1e-3f);
  EXPECT_NEAR(y.x, 70, 1e-3f);
  EXPECT_NEAR(y.y, 200, 1e-3f);
}

TEST(UiLayoutTest, AHalfTurnAboutYMirrorsTheElement) {
  // Seen flat, a half turn about y negates x and leaves y alone, so a 3D rotation has to be
  // projected into the 2D map and not reduced to its z angle.
  const Affine2 map = UiLayout::LocalToParent({}, math::FromEuler({0, 180, 0}), {1, 1});
  const Vec2 x = map.Apply({10, 0});
  EXPECT_NEAR(x.x, -10, 1e-3f);
  EXPECT_NEAR(x.y, 0, 1e-3f);
}

class UiRectLayoutTest : public testing::UiFixture {};

TEST_F(UiRectLayoutTest, NestedRectanglesComposeTheirPlacementAndTransformScale) {
  UiRect& panel = MakeRect("Panel", {.anchorMin = {0, 0},
                                     .anchorMax = {0, 0},
                                     .pivot = {0, 0},
                                     .anchoredPosition = {100, 100},
                                     .sizeDelta = {400, 200}});
  // The pivot is the lower-left corner, so doubling the scale keeps (100, 100) fixed and grows the
  // panel to the right and upwards.
  panel.SetLocalScale({2, 2, 1});
  UiRect& badge = MakeRect("Badge",
                           {.anchorMin = {1, 1},
                            .anchorMax = {1, 1},
                            .pivot = {1, 1},
                            .anchoredPosition = {-10, -10},
                            .sizeDelta = {50, 40}},
                           &panel.GetGameObject());
  ui.UpdateLayout();
  ExpectRectNear(panel.CanvasBounds(), {{100, 100}, {900, 500}});
  // The badge sits in the panel's top-right corner, in the panel's (doubled) units.
  ExpectRectNear(badge.RectInParent(), {{340, 150}, {390, 190}});
  // Panel units go through the panel's scale and position: 100 + 2 * 340 = 780 and 100 + 2 * 150 =
  // 400.
  ExpectRectNear(badge.CanvasBounds(), {{780, 400}, {880, 480}});
  ExpectRectNear(badge.ScreenBounds(), badge.CanvasBounds());
}

TEST_F(UiRectLayoutTest, ScreenToAnchoredPositionPutsThePivotUnderThePoint) {
  UiRect& range = MakeRect("Range", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .sizeDelta = {300, 300}});
  UiRect& dot = MakeRect("Dot", {.sizeDelta = {40, 40}}, &range.GetGameObject());
  Vec2 at;
  ASSERT_TRUE(range.ScreenToAnchoredPosition({400, 900}, at));
  // The dot's conversion below has to see this new position at once; a parent placement cached
  // from before the move would give a wrong offset.
  range.SetAnchoredPosition(at);
  // The dot's anchored position is measured from the range's centre, with no layout pass in between.
  ASSERT_TRUE(dot.ScreenToAnchoredPosition({430, 940}, at));
  EXPECT_NEAR(at.x, 30, 1e-3f);
  EXPECT_NEAR(at.y, 40, 1e-3f);
  dot.SetAnchoredPosition(at);
  ui.UpdateLayout();
  EXPECT_NEAR(dot.CanvasBounds().Center().x, 430, 1e-3f);
  EXPECT_NEAR(dot.CanvasBounds().Center().y, 940, 1e-3f);
}

TEST_F(UiRectLayoutTest, AnElementOutsideACanvasHasNoScreenPlace) {
  GameObject& loose = world.CreateObject("Loose");
  GameObject& child = world.CreateObject("Child", &loose);
  UiRect& rect = child.AddComponent<UiRect>();
  Vec2 local;
  // Neither the object nor its parent has a Canvas, so there is no screen mapping and the
  // conversion reports failure through its return value.
  EXPECT_FALSE(rect.ScreenToLocal({0, 0}, local));
}

}  // namespace
}  // namespace sa
