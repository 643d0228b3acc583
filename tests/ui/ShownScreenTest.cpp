/*
 * Takes the loaded game into one screen after another and checks that ShownScreen::Now() reports
 * the screen in front and the control that leads on from it. The parameterised test stores
 * progress, loads the game, runs the case's `reach` steps, queries once and compares. Where a case
 * opens one screen over another, the later one must be reported. The last test makes the same
 * query with no game loaded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/FailCause.h"
#include "support/GameFixture.h"
#include "ui/AgentSkinPanel.h"
#include "ui/MainUiController.h"
#include "ui/MenuUiController.h"
#include "ui/NewAgentPanel.h"
#include "ui/PausePanel.h"
#include "ui/SettingPanel.h"
#include "ui/ShownScreen.h"
#include "ui/SuccessedPennel.h"
#include "ui/TutorialPanel.h"

namespace sa {
namespace {

// Passes a null component through as a null object, so that a control that is not there compares
// as "none" instead of being dereferenced.
const GameObject* ObjectOf(const Component* component) {
  return component ? &component->GetGameObject() : nullptr;
}

// Declared ahead because Case names it in a function signature, where a reference to an incomplete
// type is enough.
class PlayedGame;

/// One way into a screen of the real game, what the query must say of it, and the control a
/// player presses there (nullptr: none).
struct Case {
  const char* name;
  // Runs after LoadGame, so it may use the panels' instances.
  std::function<void(PlayedGame&)> reach;
  UiScreen screen;
  // A function rather than a pointer: the cases are built before a game is loaded, so the control
  // can only be looked up once `reach` has run.
  std::function<const GameObject*()> advance;
};

/// The real game, with the steps the cases take it through.
class PlayedGame : public test::GameFixture {
 public:
  using GameFixture::Frames;
  using GameFixture::FramesUntil;
  using GameFixture::Seconds;
  using GameFixture::StartStage;
  using GameFixture::TapTitleStart;
  /// The stage's start on level 1, whose card comes up with it.
  void StartLevelOne() {
    // Replaces the level the test stored (4, which has no card). No frame runs here, so the card
    // is still opening when this returns.
    Stages().totalStageNumber = 1;
    Game().state = PlayerState::Menu;
    Stages().StageStart();
  }
  void Fail() { Stages().StageFailed(FailCause{}); }
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ShownScreenTest : public PlayedGame, public ::testing::WithParamInterface<Case> {};

TEST_P(ShownScreenTest, NamesTheScreenInFrontAndTheControlThatLeadsOn) {
  StoreProgress(4, 3);  // a level without a tutorial card, unless a case starts one
  LoadGame();
  GetParam().reach(*this);
  const ShownScreen shown = ShownScreen::Now();
  EXPECT_EQ(shown.screen, GetParam().screen);
  // Compares identity: the query must return the very object in the scene, not one that merely
  // looks like it.
  EXPECT_EQ(shown.advance, GetParam().advance());
  // The name is indexed without a null check, so the query has to give an empty string, not a null
  // pointer, when there is no control.
  EXPECT_EQ(shown.advanceName[0] != '\0', shown.advance != nullptr) << "a control has a name for messages";
}

// Stands in for "no control". An empty std::function would throw std::bad_function_call when the
// test calls it.
const GameObject* None() { return nullptr; }

// The generator at the end turns each case's name into the test's name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, ShownScreenTest,
    ::testing::Values(
        Case{"Title", [](PlayedGame&) {}, UiScreen::Title,
             [] { return ObjectOf(MenuUiController::Instance()->missionButton.Get()); }},
        Case{"Prompt",
             [](PlayedGame& game) {
               // Half a second at 60 frames a second, after which the prompt and no longer the
               // title is expected.
               game.TapTitleStart();
               game.Frames(30);
             },
             UiScreen::Prompt, None},
        Case{"SettingsOverTheTitle",
             [](PlayedGame& game) {
               SettingPanel::Instance()->OpenPanel();
               game.Frames(1);
             },
             UiScreen::Settings, [] { return SettingPanel::Instance()->close.Get(); }},
        Case{"AgentsOverTheTitle",
             [](PlayedGame& game) {
               AgentSkinPanel::Instance()->OpenPanel();
               game.Frames(1);
             },
             UiScreen::Agents, [] { return AgentSkinPanel::Instance()->close.Get(); }},
        Case{"Play",
             [](PlayedGame& game) {
               game.StartStage();
               game.Frames(10);
             },
             UiScreen::Play, None},
        Case{"PauseOverPlay",
             [](PlayedGame& game) {
               game.StartStage();
               game.Frames(10);
               PausePanel::Instance()->OpenPaenl();
               game.Seconds(0.6);  // its controls come up one after another, in real time
             },
             UiScreen::Pause, [] { return ObjectOf(PausePanel::Instance()->resume.Get()); }},
        Case{"TutorialCardWhileItOpens", [](PlayedGame& game) { game.StartLevelOne(); },
             UiScreen::TutorialCard, None},
        Case{"TutorialCardOnceItTakesATap",
             [](PlayedGame& game) {
               game.StartLevelOne();
               // Waits for the flag that lets a tap close the card. The case before it starts the
               // same level without waiting and expects no control.
               game.FramesUntil([] { return TutorialPanel::Instance()->isPanelOpenSuccess; }, 120);
             },
             UiScreen::TutorialCard, [] { return ObjectOf(TutorialPanel::Instance()->fadePanel.Get()); }},
        Case{"Failed",
             [](PlayedGame& game) {
               game.StartStage();
               // No frame runs after the failure, so the screen and its button have to be reported
               // at once.
               game.Fail();
             },
             UiScreen::Failed, [] { return ObjectOf(MainUiController::FailurePanel()->button.Get()); }},
        Case{"ClearedBeforeItsNextControlShows", [](PlayedGame&) { SuccessedPennel::Instance()->Open(); },
             UiScreen::Cleared, None},
        Case{"ClearedOnceTheGaugeHasRisen",
             [](PlayedGame& game) {
               SuccessedPennel::Instance()->Open();
               game.Seconds(2.5);
             },
             UiScreen::Cleared, [] { return SuccessedPennel::Instance()->nextMissionBtn.Get(); }},
        Case{"NewAgentOverTheCleared",
             [](PlayedGame& game) {
               // Both panels are open together here; the new agent must win over the cleared
               // screen beneath it.
               SuccessedPennel::Instance()->Open();
               NewAgentPanel::Instance()->OpenPanel();
               game.Seconds(1);
             },
             UiScreen::NewAgent,
             [] {
               const NewAgentPanel& panel = *NewAgentPanel::Instance();
               // Either control can lead on, depending on which offer the panel shows, so the
               // expectation follows the one that is active.
               return panel.getAgent->IsActiveInHierarchy() ? panel.getAgent.Get() : panel.noThk.Get();
             }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Uses no fixture, so no panel exists. The query must cope with that and fall back to Play with
// null controls.
TEST(ShownScreen, WithoutTheGamesInterfaceNothingIsInFront) {
  const ShownScreen shown = ShownScreen::Now();
  EXPECT_EQ(shown.screen, UiScreen::Play);
  EXPECT_EQ(shown.advance, nullptr);
  EXPECT_EQ(shown.corner, nullptr);
  EXPECT_EQ(shown.agents, nullptr);
}

}  // namespace
}  // namespace sa
