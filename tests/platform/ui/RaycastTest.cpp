/*
 * Tests which elements lie under a point and in what order. Each test builds a small hierarchy and
 * asks HitNames() for the names at a position, front to back, the reverse of drawing order. The
 * state of objects, rectangles, groups and canvases is then changed and the same point asked
 * again, with no Frame() in between, so queries must reflect changes at once.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "UiFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sa {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RaycastTest : public testing::UiFixture {};

TEST_F(RaycastTest, OverlappingSiblingsComeFrontToBackLaterSiblingFirst) {
  MakeBox("Back", {100, 100}, {300, 300});
  MakeBox("Middle", {200, 200}, {300, 300});
  MakeBox("Front", {250, 250}, {100, 100});
  EXPECT_THAT(HitNames({260, 260}), ElementsAre("Front", "Middle", "Back"));
  EXPECT_THAT(HitNames({150, 150}), ElementsAre("Back"));
  // (450, 450) is past Back's far edge at 400 and Front's at 350, but inside Middle, which reaches
  // 500.
  EXPECT_THAT(HitNames({450, 450}), ElementsAre("Middle"));
  EXPECT_THAT(HitNames({50, 50}), IsEmpty());
}

TEST_F(RaycastTest, ChildrenAreInFrontOfTheirParentAndOfItsEarlierSiblings) {
  UiRect& panel = MakeBox("Panel", {0, 0}, {500, 500});
  MakeBox("Icon", {10, 10}, {100, 100}, &panel.GetGameObject());
  MakeBox("Later", {50, 50}, {100, 100});
  // Later (a sibling of Panel drawn after its whole subtree) > Icon (child) > Panel.
  EXPECT_THAT(HitNames({60, 60}), ElementsAre("Later", "Icon", "Panel"));
  // Moves Panel behind Later in the child list, and so in front on screen. Icon moves along with
  // its parent, so the whole subtree passes Later.
  panel.GetGameObject().SetSiblingIndex(1);
  EXPECT_THAT(HitNames({60, 60}), ElementsAre("Icon", "Panel", "Later"));
}

TEST_F(RaycastTest, InactiveObjectsAndTheirSubtreesAreIgnored) {
  UiRect& panel = MakeBox("Panel", {0, 0}, {500, 500});
  MakeBox("Child", {0, 0}, {100, 100}, &panel.GetGameObject());
  // As the last sibling it would come first in the list if it were active, so its absence shows
  // that it is skipped.
  UiRect& hidden = MakeBox("Hidden", {0, 0}, {100, 100});
  hidden.GetGameObject().SetActive(false);
  EXPECT_THAT(HitNames({50, 50}), ElementsAre("Child", "Panel"));
  panel.GetGameObject().SetActive(false);
  EXPECT_THAT(HitNames({50, 50}), IsEmpty());
  hidden.GetGameObject().SetActive(true);
  EXPECT_THAT(HitNames({50, 50}), ElementsAre("Hidden"));
}

TEST_F(RaycastTest, ADisabledRectangleHidesItsSubtree) {
  UiRect& panel = MakeBox("Panel", {0, 0}, {500, 500});
  MakeBox("Child", {0, 0}, {100, 100}, &panel.GetGameObject());
  // Switching the rectangle off removes the children too, unlike SetRaycastTarget(false), which
  // leaves them reachable.
  panel.SetEnabled(false);
  EXPECT_THAT(HitNames({50, 50}), IsEmpty());
}

TEST_F(RaycastTest, NonTargetsAreSkippedButTheirChildrenStillCount) {
  UiRect& frame = MakeBox("Frame", {0, 0}, {500, 500});
  frame.SetRaycastTarget(false);
  MakeBox("Inner", {0, 0}, {100, 100}, &frame.GetGameObject());
  EXPECT_THAT(HitNames({50, 50}), ElementsAre("Inner"));
  EXPECT_THAT(HitNames({300, 300}), IsEmpty());
}

TEST_F(RaycastTest, AGroupThatDoesNotBlockLetsEverythingBelowItThrough) {
  MakeBox("Behind", {0, 0}, {500, 500});
  UiRect& group = MakeBox("Group", {0, 0}, {500, 500});
  MakeBox("Inner", {0, 0}, {100, 100}, &group.GetGameObject());
  // Applies to the group and everything in it: Inner is still a target itself but is passed over
  // as well.
  group.SetBlocksRaycasts(false);
  EXPECT_THAT(HitNames({50, 50}), ElementsAre("Behind"));
}

TEST_F(RaycastTest, FadedOutGroupsStillBlockUnlessTheQueryAsksToSkipThem) {
  MakeBox("Button", {0, 0}, {200, 200});
  UiRect& fade = MakeBox("Fade", {0, 0}, {1080, 2340});
  UiRect& label = MakeBox("Label", {0, 0}, {100, 100}, &fade.GetGameObject());
  fade.SetAlpha(0);
  EXPECT_THAT(HitNames({50, 50}), ElementsAre("Label", "Fade", "Button"));
  // Label's own alpha was not changed; it is skipped because the zero is inherited from Fade.
  EXPECT_THAT(HitNames({50, 50}, {.skipTransparentGroups = true}), ElementsAre("Button"));
  fade.SetAlpha(0.5f);
  label.SetAlpha(0.5f);
  // EffectiveAlpha is read directly here, so the layout is brought up to date first. The product
  // 0.5 * 0.5 = 0.25 is above zero, so neither element counts as transparent.
  ui.UpdateLayout();
  EXPECT_FLOAT_EQ(label.EffectiveAlpha(), 0.25f);
  EXPECT_THAT(HitNames({50, 50}, {.skipTransparentGroups = true}), ElementsAre("Label", "Fade", "Button"));
}

TEST_F(RaycastTest, ScaleAndRotationShapeTheHitArea) {
  UiRect& marker = MakeRect("Marker", {.anchorMin = {0, 0},
                                       .anchorMax = {0, 0},
                                       .anchoredPosition = {500, 500},
                                       .sizeDelta = {200, 20},
                                       .raycastTarget = true});
  // Unrotated, the marker covers 400..600 by 490..510. Turned by 90 degrees it covers 490..510 by
  // 400..600, so the two probe points swap results.
  EXPECT_THAT(HitNames({590, 500}), ElementsAre("Marker"));
  marker.GetTransform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_THAT(HitNames({590, 500}), IsEmpty());
  EXPECT_THAT(HitNames({500, 590}), ElementsAre("Marker"));
  // A scale of zero leaves no area and cannot be inverted to map a point back, so even the
  // marker's own centre must miss.
  marker.SetLocalScale({0, 0, 1});
  EXPECT_THAT(HitNames({500, 500}), IsEmpty());
}

TEST_F(RaycastTest, CanvasesWithAHigherSortOrderAreInFront) {
  GameObject& overlayObject = world.CreateObject("Overlay");
  overlayObject.AddComponent<Canvas>(CanvasDef{.sortOrder = 5});
  GameObject& popup = world.CreateObject("Popup", &overlayObject);
  popup.AddComponent<UiRect>(UiRectDef{.raycastTarget = true});
  MakeRect("Hud", {.raycastTarget = true});
  EXPECT_THAT(HitNames({540, 1170}), ElementsAre("Popup", "Hud"));
  // Puts the overlay below the fixture's canvas, so the order of the hits turns round without
  // touching either element.
  overlayObject.GetComponent<Canvas>()->SetSortOrder(-1);
  EXPECT_THAT(HitNames({540, 1170}), ElementsAre("Hud", "Popup"));
  overlayObject.GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_THAT(HitNames({540, 1170}), ElementsAre("Hud"));
}

TEST_F(RaycastTest, ObjectsWithoutARectangleTakeTheirSubtreeOutOfTheInterface) {
  GameObject& plain = world.CreateObject("Plain", &canvasObject);
  // A target in its own right, but its parent has no UiRect, which breaks the chain of rectangles
  // up to the canvas.
  MakeBox("UnderPlain", {0, 0}, {100, 100}, &plain);
  EXPECT_THAT(HitNames({50, 50}), IsEmpty());
  EXPECT_FALSE(ui.IsOverElement({50, 50}));
}

TEST_F(RaycastTest, AButtonMakesItsRectangleATarget) {
  UiRect& rect = MakeRect("Start", {.sizeDelta = {300, 120}});
  // MakeRect leaves the raycast target off by default, so the point misses until the components
  // are added; nothing here calls SetRaycastTarget.
  EXPECT_FALSE(ui.IsOverElement({540, 1170}));
  rect.GetGameObject().AddComponent<Image>();
  rect.GetGameObject().AddComponent<Button>();
  EXPECT_TRUE(ui.IsOverElement({540, 1170}));
}

}  // namespace
}  // namespace sa
