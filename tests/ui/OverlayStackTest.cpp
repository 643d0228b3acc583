#include <algorithm>
#include <string>

#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "ui/MainUiController.h"
#include "ui/MenuUiController.h"

namespace sa::test {
namespace {

/// The real game scene, read where its overlays lie on one another.
class OverlayStackTest : public GameFixture {
 protected:
  /// Place of `object`'s element in the last layout's draw order (later is on top), or -1.
  int DrawIndex(const GameObject& object) {
    const auto list = engine.Ui().DrawList();
    const UiRect* rect = object.GetComponent<UiRect>();
    const auto found = std::find(list.begin(), list.end(), rect);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
  }
  static bool Covers(const Rect2& outer, const Rect2& inner) {
    return outer.Contains(inner.min) && outer.Contains(inner.max);
  }
  GameObject& Title() { return MenuUiController::Instance()->title->GetGameObject(); }
};

// A player presses the title's start and, as the view turns to the stage, at once draws: from
// the touch on, the title is off the screen, even though aiming slows the world to 0.3.
TEST_F(OverlayStackTest, TheTitleIsGoneFromTheFirstFrameOfTheFirstStroke) {
  StoreProgress(4, 3);  // no tutorial card in the way
  LoadGame();
  TapTitleStart();
  ASSERT_TRUE(FramesUntil([this] { return Game().state == PlayerState::Menu; }, 60));
  ASSERT_TRUE(Title().ActiveSelf()) << "the title is still fading out after its start control";
  finger->Press(PlayFieldPoint).MoveTo(PlayFieldPoint + Vec2{250, 500}, 40).Release();
  Frames(1);  // the press lands: the stage starts and the stroke begins
  ASSERT_EQ(Game().state, PlayerState::Game);
  int strokeFrames = 0;
  while (!finger->IsIdle()) {
    EXPECT_FALSE(Title().IsActiveInHierarchy()) << "stroke frame " << strokeFrames;
    Frames(1);
    ++strokeFrames;
  }
  EXPECT_GE(strokeFrames, 40);
}

// The last shot's bars frame the bullet's flight: the top one covers the level number and the
// money instead of lying under them, and its caption sits on the bar.
TEST_F(OverlayStackTest, TheLastShotBarCoversTheTopRow) {
  StoreProgress(13, 12);
  LoadGame();
  StartStage();
  MainUiController& hud = *MainUiController::Instance();
  hud.SetLine(true);
  Seconds(0.3);
  engine.Ui().UpdateLayout();
  GameObject& bar = *hud.line->FindChild("TopBar");
  GameObject& caption = *bar.FindChild("Caption");
  const Rect2 barBounds = bar.GetComponent<UiRect>()->ScreenBounds();
  const GameObject& level = MenuUiController::Instance()->mission->GetGameObject();
  const GameObject& money = *hud.money->GetGameObject().Parent();
  for (const GameObject* under : {&level, &money}) {
    SCOPED_TRACE(under->Name());
    ASSERT_GE(DrawIndex(*under), 0);
    EXPECT_LT(DrawIndex(*under), DrawIndex(bar)) << "drawn over the bar";
    EXPECT_TRUE(Covers(barBounds, under->GetComponent<UiRect>()->ScreenBounds()));
  }
  EXPECT_TRUE(Covers(barBounds, caption.GetComponent<UiRect>()->ScreenBounds()));
  EXPECT_GT(DrawIndex(caption), DrawIndex(bar));
}

}  // namespace
}  // namespace sa::test
