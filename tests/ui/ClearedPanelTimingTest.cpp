#include <memory>
#include <optional>

#include "bot/Autoplayer.h"
#include "bot/ControlTapper.h"
#include "support/GameFixture.h"
#include "ui/ShownScreen.h"
#include "ui/SuccessedPennel.h"

namespace sa::test {
namespace {

/// A stage of the real game cleared by the autoplayer, which is then told to leave the
/// cleared panel alone so the test can watch its next control.
class ClearedPanelTimingTest : public GameFixture {
 protected:
  /// Plays level `level` (slot `level` − 1) until the cleared panel opens.
  void ClearLevel(int level) {
    StoreProgress(level, level - 1);
    LoadGame();
    player = std::make_unique<bot::Autoplayer>(engine, bot::AutoplayerDef{.followPanels = false});
    ASSERT_TRUE(FramesUntil([] { return ShownScreen::Now().screen == UiScreen::Cleared; }, 3000));
  }
  ~ClearedPanelTimingTest() override { player.reset(); }

  GameObject& Next() { return *SuccessedPennel::Instance()->nextMissionBtn.Get(); }
  std::optional<Vec2> PressPoint() { return bot::ControlTapper::TapPoint(engine.Ui(), Next()); }

  std::unique_ptr<bot::Autoplayer> player;
};

class NextControlTest : public ClearedPanelTimingTest, public ::testing::WithParamInterface<int> {};

TEST_P(NextControlTest, AppearsOnceTheGaugeHasFilledAndGrowsToItsSizeInHalfASecond) {
  ClearLevel(GetParam());
  ASSERT_EQ(TimeScale(), 1.0f) << "the panel runs at normal speed";
  // 0.8 s before the gauge moves, 0.8 s of filling, 0.2 s more: 1.8 s, 108 frames at 60 a
  // second; each wait may end a frame late.
  const int shown = FramesTaken(
      [this] {
        EXPECT_FALSE(PressPoint() && !Next().ActiveSelf());
        return Next().ActiveSelf();
      },
      300);
  EXPECT_GE(shown, 106) << "no next control while the gauge fills";
  EXPECT_LE(shown, 112) << "the next control comes up 1.8 s after the panel opened";
  EXPECT_LT(Next().GetTransform().LocalScale().x, 0.1f) << "it grows from nothing";
  Seconds(0.5);
  Frames(2);
  EXPECT_NEAR(Next().GetTransform().LocalScale().x, 0.8f, 1e-4f) << "grown to 0.8 over 0.5 s";
  const std::optional<Vec2> press = PressPoint();
  ASSERT_TRUE(press) << "a tap can press it through the interface";

  const int level = Stages().totalStageNumber;
  TapAt(*press);
  EXPECT_NE(ShownScreen::Now().screen, UiScreen::Cleared) << "the press leaves the panel";
  ASSERT_TRUE(FramesUntil([&] { return Stages().totalStageNumber == level + 1; }, 120));
}

// Levels 1 and 2 start the gauge empty and at 0.35 on a fresh game; neither fills it.
INSTANTIATE_TEST_SUITE_P(Levels, NextControlTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace sa::test
