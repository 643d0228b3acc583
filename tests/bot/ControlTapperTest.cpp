/*
 * Checks that the tapper picks a screen point where a press really reaches a given control, or
 * none when no such point exists. Each case builds a small canvas with one button, then lays
 * covers over it. The test asks the tapper for a point and puts that point back through the UI's
 * own press lookup, so the answer is judged by what a press would hit and not by geometry alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bot/ControlTapper.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace sa::test {
namespace {

/// A control and what lies over it.
struct Cover {
  // Also becomes the test's name suffix, so it must be unique and made of letters and digits.
  std::string name;
  std::vector<Rect2> covers;  ///< ray-cast targets drawn in front of the control
  bool interactable = true;
  // The expected answer: whether a point should be found.
  bool pressable = true;
  friend void PrintTo(const Cover& cover, std::ostream* os) { *os << cover.name; }
};

class ControlTapperTest : public ::testing::TestWithParam<Cover> {
 protected:
  static constexpr Rect2 Control{{100, 100}, {400, 250}};

  ControlTapperTest() {
    log::SetEcho(false);
    World& world = engine.GetWorld();
    GameObject& canvas = world.CreateObject("Hud");
    canvas.AddComponent<Canvas>();
    // The control's own rect takes no ray casts, so a press can reach it only through its face.
    control = &Place(world.CreateObject("Next", &canvas), Control, false).GetGameObject();
    // The control's face is an element under the button, as panels build them.
    face = &world.CreateObject("Face", control);
    // Anchors at the parent's corners with no extra size stretch the face over the whole control.
    face->AddComponent<UiRect>(UiRectDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    face->AddComponent<Image>();
    button = &control->AddComponent<Button>();
    button->SetInteractable(GetParam().interactable);
    // Covers are created after the control as its siblings, which puts them in front of it.
    for (const Rect2& cover : GetParam().covers) {
      GameObject& object = world.CreateObject("Cover", &canvas);
      Place(object, cover, true);
      object.AddComponent<Image>();
    }
  }
  ~ControlTapperTest() override {
    engine.GetWorld().DestroyAll();
    log::SetEcho(true);
  }

  // With anchors and pivot at zero, position and size are the rectangle itself: `Control` becomes
  // position (100, 100) and size (300, 150).
  static UiRect& Place(GameObject& object, Rect2 rect, bool raycastTarget) {
    return object.AddComponent<UiRect>(UiRectDef{.anchorMin = {0, 0},
                                                 .anchorMax = {0, 0},
                                                 .pivot = {0, 0},
                                                 .anchoredPosition = rect.min,
                                                 .sizeDelta = rect.Size(),
                                                 .raycastTarget = raycastTarget});
  }

  Engine engine;
  GameObject* control = nullptr;
  GameObject* face = nullptr;
  Button* button = nullptr;
};

TEST_P(ControlTapperTest, TapsWhereAPressReachesTheControlOrNowhere) {
  // Asking for the face must give the same outcome as asking for the button's object.
  for (const GameObject* asked : {control, face}) {
    const std::optional<Vec2> point = bot::ControlTapper::TapPoint(engine.Ui(), *asked);
    ASSERT_EQ(point.has_value(), GetParam().pressable) << asked->Name();
    if (!point) continue;
    EXPECT_TRUE(Control.Contains(*point));
    for (const Rect2& cover : GetParam().covers)
      EXPECT_FALSE(cover.Contains(*point)) << "the press lands on a cover";
    // The press lands on the face but must resolve to the control that holds the button.
    EXPECT_EQ(engine.Ui().PressTarget(*point), control->GetComponent<UiRect>());
  }
}

// MiddleCovered hides x 200 to 300, including the centre at 250, and leaves both sides free.
// AllButTheRightEdgeCovered leaves only the strip from 370 to 400. NotInteractable has no covers,
// so only the button's state can rule the point out.
INSTANTIATE_TEST_SUITE_P(Covers, ControlTapperTest,
                         ::testing::Values(Cover{"Bare", {}},
                                           Cover{"MiddleCovered", {{{200, 0}, {300, 400}}}},
                                           Cover{"AllButTheRightEdgeCovered", {{{0, 0}, {370, 400}}}},
                                           Cover{"CoveredWhole", {{{50, 50}, {450, 300}}}, true, false},
                                           Cover{"NotInteractable", {}, false, false}),
                         [](const ::testing::TestParamInfo<Cover>& info) { return info.param.name; });

}  // namespace
}  // namespace sa::test
