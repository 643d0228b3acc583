/*
 * Starts levels in the loaded game and checks what the tutorial puts on screen: a card that stops
 * time, a guide line and a hint. StartLevel brings a level up, and the small predicates read the
 * two managers' state. To close a card a test must call UntilSettled before TapFade, because
 * earlier taps are ignored. Level 1 has the card, the line and the hint, level 5 a card only, and
 * level 4 none of them.
 */
#include <array>
#include <string>

#include "aiming/PlayerController.h"
#include "aiming/TutorialLineController.h"
#include "platform/render/components/LineRenderer.h"
#include "platform/ui/Image.h"
#include "support/GameFixture.h"
#include "ui/TutorialManager.h"
#include "ui/TutorialPanel.h"

namespace sa::test {
namespace {

/// The game scene with its tutorial, read through the two tutorial managers.
class TutorialTest : public GameFixture {
 protected:
  /// Loads the game at `level`, played on slot `slot`, and starts that stage.
  void StartLevel(int level, int slot = 0) {
    // Progress is stored before the load so that the game comes up on the wanted level.
    StoreProgress(level, slot);
    LoadGame();
    StartStage();
  }

  // This and Guides() dereference a singleton, so they are for use after the game has loaded.
  TutorialPanel& Panel() { return *TutorialPanel::Instance(); }
  TutorialManager& Guides() { return *TutorialManager::Instance(); }
  /// The guide line of `level` (1 to 3).
  TutorialLineController& Guide(int level) {
    // Holds pointers to the manager's own references, so each call sees their current value.
    const std::array<Ref<TutorialLineController>*, 3> lines = {&Guides().tutorialLineController,
                                                               &Guides().tutorial2LineController,
                                                               &Guides().tutorial3LineController};
    // Levels count from 1, so level 1 reads entry 0. The index is not checked; callers must stay
    // within 1 to 3.
    return *lines[static_cast<std::size_t>(level - 1)]->Get();
  }
  /// True when the guide line of `level` draws something this frame.
  bool GuideShows(int level) {
    TutorialLineController& guide = Guide(level);
    const render::LineRenderer* line = guide.line.Get();
    // An active object is not enough: a line that is disabled or has no points draws nothing and
    // counts as hidden.
    return guide.GetGameObject().IsActiveInHierarchy() && line && line->IsEnabled() && !line->points.empty();
  }
  bool AnyGuideShows() { return GuideShows(1) || GuideShows(2) || GuideShows(3); }
  bool HintShows() { return Guides().mode2Tutorial->IsActiveInHierarchy(); }
  bool FadeShows() { return Panel().fadePanel->GetGameObject().IsActiveInHierarchy(); }
  /// Runs frames until the open card may be tapped away.
  void UntilSettled() {
    // 120 frames are 2 s at 60 frames a second, well beyond the 0.7 s the card takes. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(FramesUntil([this] { return Panel().isPanelOpenSuccess; }, 120));
  }
  /// A tap on the dark fade, away from the card.
  void TapFade() { TapAt({540, 300}); }
};

TEST_F(TutorialTest, LevelOneShowsTheCardOverFrozenTimeThenTheGuideLineWithTheHint) {
  StartLevel(1);
  // Checked without running further frames: the card must be up as soon as the stage has started.
  ASSERT_TRUE(Panel().isPanelOpen);
  EXPECT_EQ(Panel().openPanel.Get(), Panel().firstTutorial2.Get());
  EXPECT_TRUE(Panel().firstTutorial2->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Panel().secondTutorial->GetGameObject().ActiveSelf());
  EXPECT_TRUE(FadeShows());
  EXPECT_EQ(TimeScale(), 0.0f) << "the card holds time";
  Seconds(0.5);
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_FALSE(GuideShows(1)) << "the guide line waits for time to run";

  // Half a second has passed and the card needs 0.7 s, so a tap at this point would still be
  // ignored.
  UntilSettled();
  EXPECT_NEAR(Panel().firstTutorial2->LocalScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(Panel().fadePanel->Alpha(), TutorialPanel::FadeAlpha, 1e-4f);
  TapFade();
  EXPECT_FALSE(Panel().isPanelOpen);
  EXPECT_EQ(TimeScale(), 1.0f) << "closing gives time back";
  // The panel counts as closed at the tap, but card and fade are still leaving the screen, so
  // their end state is read only after this wait.
  Seconds(0.3);
  EXPECT_FALSE(FadeShows()) << "the fade goes once the card has shrunk away";
  EXPECT_NEAR(Panel().firstTutorial2->LocalScale().x, 0.0f, 1e-4f);
  EXPECT_TRUE(GuideShows(1));
  EXPECT_TRUE(HintShows());
  EXPECT_FALSE(GuideShows(2));
  EXPECT_FALSE(GuideShows(3));
}

TEST_F(TutorialTest, TapsDuringTheCardsFirstSevenTenthsOfASecondDoNotCloseIt) {
  StartLevel(1);
  ASSERT_TRUE(Panel().isPanelOpen);
  // The card finishes opening 0.5 s + 0.2 s after it began, in real time, at time scale 0.
  const int settleFrames = FramesTaken([this] { return Panel().isPanelOpenSuccess; }, 120);
  // 0.7 s times 60 is 42 frames; the tolerance accepts 39 to 45.
  EXPECT_NEAR(settleFrames, 42, 3) << "about 0.7 s at 60 frames a second, counted from the start tap";
}

// The parameter is the delay in seconds between the stage's start and the early tap.
class EarlyTapTest : public TutorialTest, public ::testing::WithParamInterface<double> {};

TEST_P(EarlyTapTest, IsIgnoredAndALaterTapCloses) {
  StartLevel(1);
  Seconds(GetParam());
  // Guards the case itself: with a delay long enough for the card to settle, the tap would rightly
  // close it.
  ASSERT_FALSE(Panel().isPanelOpenSuccess);
  TapFade();
  EXPECT_TRUE(Panel().isPanelOpen) << "a tap " << GetParam() << " s into the opening";
  EXPECT_EQ(TimeScale(), 0.0f);
  // The early tap must not be remembered either; the card stays until a second tap after settling.
  UntilSettled();
  TapFade();
  EXPECT_FALSE(Panel().isPanelOpen);
}

// Every delay lies below 0.7 s. 0.5 is where the first part of the opening ends and the last 0.2 s
// begin.
INSTANTIATE_TEST_SUITE_P(SecondsAfterOpening, EarlyTapTest, ::testing::Values(0.0, 0.3, 0.5, 0.6));

TEST_F(TutorialTest, LevelFourShowsNeitherGuideNorCard) {
  StartLevel(4);
  Frames(2);
  EXPECT_FALSE(Panel().isPanelOpen);
  EXPECT_FALSE(FadeShows());
  EXPECT_EQ(TimeScale(), 1.0f);
  // A guide line needs running time to appear, so its absence means something only after a wait as
  // long as the other tests give it.
  Seconds(0.5);
  EXPECT_FALSE(AnyGuideShows());
  EXPECT_FALSE(HintShows());
}

TEST_F(TutorialTest, LevelFiveShowsItsCardOnly) {
  StartLevel(5);
  ASSERT_TRUE(Panel().isPanelOpen);
  EXPECT_EQ(Panel().openPanel.Get(), Panel().secondTutorial.Get());
  EXPECT_FALSE(Panel().firstTutorial2->GetGameObject().ActiveSelf());
  EXPECT_EQ(TimeScale(), 0.0f);
  UntilSettled();
  TapFade();
  Seconds(0.5);
  EXPECT_FALSE(Panel().isPanelOpen);
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(AnyGuideShows());
  EXPECT_FALSE(HintShows());
}

class GuideLevelTest : public TutorialTest, public ::testing::WithParamInterface<int> {};

TEST_P(GuideLevelTest, ShowsOnlyItsOwnLineWhileItsHandStaysHidden) {
  const int level = GetParam();
  StartLevel(level, level - 1);
  // An open card holds time at zero and the guide line waits for time to run, so the card has to
  // go first.
  if (Panel().isPanelOpen) {
    UntilSettled();
    TapFade();
  }
  Seconds(0.5);
  // GuideShows accepts 1 to 3, so GuideLevels must not exceed 3 unless Guide() learns more lines.
  for (int other = 1; other <= TutorialManager::GuideLevels; ++other) {
    EXPECT_EQ(GuideShows(other), other == level) << "guide " << other << " on level " << level;
  }
  EXPECT_EQ(HintShows(), level == 1) << "the hint belongs to level 1";
  // The hands are hidden by a zero scale, which is why the scale is read and not the active flag.
  for (const Ref<UiRect>* hand :
       {&Guides().tutorial1Hand, &Guides().tutorial2Hand, &Guides().tutorial3Hand}) {
    EXPECT_EQ((*hand)->LocalScale(), Vec3(0, 0, 0)) << (*hand)->GetGameObject().Path();
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, GuideLevelTest, ::testing::Values(1, 2, 3));

TEST_F(TutorialTest, ARetryOfLevelTwoShowsItsGuideLineAgain) {
  StartLevel(2, 1);
  Seconds(0.5);
  ASSERT_TRUE(GuideShows(2));
  Stages().ReTry();
  // The retry leads back to the menu, where the next tap on the play field starts the level again.
  ASSERT_TRUE(FramesUntil([this] { return Game().state == PlayerState::Menu; }, 60));
  TapAt(PlayFieldPoint);
  Seconds(0.5);
  EXPECT_TRUE(GuideShows(2));
  EXPECT_FALSE(GuideShows(1));
  EXPECT_FALSE(Panel().isPanelOpen);
}

TEST_F(TutorialTest, TheGuideGoesWhenTheNextLevelIsSetUp) {
  StartLevel(1);
  UntilSettled();
  TapFade();
  Seconds(0.5);
  // Proves that the line was up, so that its absence below is due to the next level's setup.
  ASSERT_TRUE(GuideShows(1));
  // What the cleared panel's next control ends with.
  Stages().EndStage();
  Frames(1);
  EXPECT_FALSE(AnyGuideShows()) << "level 2 waits in its menu without level 1's line";
  EXPECT_FALSE(HintShows());
}

TEST_F(TutorialTest, AGuideWithoutItsHandIsNotRun) {
  // StartLevel cannot serve here: the hand has to be removed after the load and before the stage
  // starts.
  StoreProgress(2, 1);
  LoadGame();
  Guides().tutorial2Hand = nullptr;
  StartStage();
  Seconds(0.5);
  // The guide's object itself must be inactive, which is stricter than a line that draws nothing.
  EXPECT_FALSE(Guide(2).GetGameObject().ActiveSelf());
  EXPECT_FALSE(AnyGuideShows());
}

TEST_F(TutorialTest, NoShotLeavesTheGunWhileTheCardIsUp) {
  StartLevel(1);
  // A whole stroke across the play field, down and up far apart, as a player's shot.
  finger->Press({540, 700}).MoveTo({700, 1500}, 10).Release();
  while (!finger->IsIdle()) Frames(1);
  EXPECT_TRUE(Panel().isPanelOpen);
  // The stroke must not have reached the player, whose state is still the idle one.
  EXPECT_EQ(PlayerController::Instance()->state, STATE::IDLE);
  EXPECT_EQ(TimeScale(), 0.0f);
}

}  // namespace
}  // namespace sa::test
