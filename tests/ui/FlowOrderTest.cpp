/*
 * Records who changes what, and in which order, when the game sets up, starts, clears, fails,
 * retries or leaves a stage. A test loads the game, undoes whatever the moment is expected to do,
 * and calls Watch with a list of yes-or-no facts. Watch puts probes between the registered flow
 * listeners; at each step a probe compares the facts with the previous look and writes a row for
 * those that changed. Finish takes one last look, restores the listeners and returns the rows. The
 * probes and the listener list are shared by the whole program, so one watch runs at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "aiming/PlayerController.h"
#include "camera/VirtualCameraManager.h"
#include "core/FlowListener.h"
#include "core/KillEvent.h"
#include "core/Stage.h"
#include "core/TargetManager.h"
#include "core/Utility.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/GameFixture.h"
#include "ui/FailedPanel.h"
#include "ui/MainUiController.h"
#include "ui/MenuUiController.h"
#include "ui/SuccessedPennel.h"
#include "ui/TutorialManager.h"
#include "ui/TutorialPanel.h"

namespace sa {
namespace {

// Names a step as the expected timelines spell it. No value stands for the look taken after the
// moment is over.
const char* StepName(std::optional<FlowStep> step) {
  if (!step) return "the end";
  // Without a default case a compiler can warn when a new step is missing here.
  switch (*step) {
    case FlowStep::SetUpAgentFreed:
      return "SetUpAgentFreed";
    case FlowStep::SetUpFailureCleared:
      return "SetUpFailureCleared";
    case FlowStep::SetUpStageChosen:
      return "SetUpStageChosen";
    case FlowStep::SetUpCamerasAimed:
      return "SetUpCamerasAimed";
    case FlowStep::SetUpPosed:
      return "SetUpPosed";
    case FlowStep::StartTitleLeft:
      return "StartTitleLeft";
    case FlowStep::Started:
      return "Started";
    case FlowStep::StartScriptRan:
      return "StartScriptRan";
    case FlowStep::PhaseAdvanced:
      return "PhaseAdvanced";
    case FlowStep::Cleared:
      return "Cleared";
    case FlowStep::Failed:
      return "Failed";
    case FlowStep::RetryBegun:
      return "RetryBegun";
    case FlowStep::RetryAimingEnded:
      return "RetryAimingEnded";
    case FlowStep::RetryCountersReset:
      return "RetryCountersReset";
    case FlowStep::RetryStageHidden:
      return "RetryStageHidden";
    case FlowStep::RetryStageBack:
      return "RetryStageBack";
    case FlowStep::LeftAfterFade:
      return "LeftAfterFade";
    case FlowStep::MoneyRolled:
      return "MoneyRolled";
  }
  // Reached only by a value outside the cases above.
  return "?";
}

/// Something a step of a moment changes that can be seen from outside: each step of the
/// stage flow's order that is checked here has one.
struct Fact {
  // Appears in the timeline after "+" when the fact becomes true and after "-" when it stops being
  // true.
  std::string name;
  // Called at every look, so it should only read state; a side effect would disturb the order
  // being recorded.
  std::function<bool()> holds;
};

// Declared ahead because the probe keeps a pointer to the test, while the test needs the complete
// probe.
class FlowOrderTest;

/// Sits in the listener list before the first listener and after each one; every call looks at
/// the facts and notes what changed since the last look, and who changed it.
struct Probe : FlowListener {
  // Defined below the test class, since the body calls one of its methods.
  void OnFlow(const FlowNews& news) override;
  // Set by Watch before the probe enters the listener list.
  FlowOrderTest* test = nullptr;
  std::string after;  ///< the listener it follows, or "flow" for the first probe
};

// Kept at namespace scope because a listener is found through a function without arguments, which
// could not be handed a probe owned by a test.
std::array<Probe, FlowListeners::Capacity> probes;

// One function per index, so that each place in the listener list can lead to a probe of its own.
template <std::size_t I>
FlowListener* ProbeAt() {
  return &probes[I];
}

/// The game flow's moments in the real game scene, each with the listeners the game registers
/// and a probe between every two of them: the timeline of changes shows which step of the flow,
/// and which listener within a step, did each thing. The expected timelines are the stage
/// flow's orders of steps; the flow's own steps are "flow".
class FlowOrderTest : public test::GameFixture {
  // The probe calls Look, which is protected.
  friend struct Probe;

 protected:
  // Copies the game's own list before any test changes it; this copy is both the pattern for the
  // probes and what is put back.
  FlowOrderTest() : registered(FlowListeners::Registered().begin(), FlowListeners::Registered().end()) {}
  // Also restores the list when an assertion ended the test before Finish, so the next test does
  // not meet leftover probes.
  ~FlowOrderTest() override { FlowListeners::Set(registered); }

  /// Puts a probe before the game's listeners and after each of them, and takes the facts'
  /// first look.
  void Watch(std::vector<Fact> watched) {
    // The baseline is taken here, so a test must finish its preparations first. Whatever already
    // holds at this point shows up only if it later stops holding.
    facts = std::move(watched);
    last.clear();
    for (const Fact& fact : facts) last.push_back(fact.holds());
    timeline.clear();
    using Lookup = FlowListeners::Lookup;
    constexpr std::array<Lookup, 6> probeLookups{&ProbeAt<0>, &ProbeAt<1>, &ProbeAt<2>,
                                                 &ProbeAt<3>, &ProbeAt<4>, &ProbeAt<5>};
    // With n listeners there are n + 1 probes and 2n + 1 entries: five listeners need all six
    // probes and eleven places. A sixth listener needs another lookup above.
    ASSERT_LE(registered.size() + 1, probeLookups.size()) << "a listener more than the probes cover";
    ASSERT_LE(2 * registered.size() + 1, FlowListeners::Capacity);
    std::vector<FlowListeners::Entry> list;
    // Runs one past the last listener, giving probe, listener, probe, listener, probe. The first
    // probe therefore sees what the flow did before announcing the step, and each later one sees
    // only what the listener just before it did.
    for (std::size_t i = 0; i <= registered.size(); ++i) {
      probes[i].test = this;
      probes[i].after = i == 0 ? "flow" : registered[i - 1].name;
      list.push_back({"probe", probeLookups[i]});
      if (i < registered.size()) list.push_back(registered[i]);
    }
    FlowListeners::Set(list);
  }
  /// Looks at the facts after `who` at `step` (nothing: after the moment) and notes a change.
  void Look(const std::string& who, std::optional<FlowStep> step) {
    // Compares the facts with the last look and credits the differences to `who`. A change made
    // and undone between two looks leaves no trace.
    std::vector<std::string> changes;
    for (std::size_t i = 0; i < facts.size(); ++i) {
      const bool now = facts[i].holds();
      if (now != last[i]) changes.push_back((now ? "+" : "-") + facts[i].name);
      // Updated at each look, so a change is reported once, by the first probe that sees it.
      last[i] = now;
    }
    // Steps without a visible change are left out, which is why the expected timelines have gaps.
    if (changes.empty()) return;
    // Sorting makes a row independent of the order the facts were listed in. "+" sorts before "-",
    // so a move from Ui to Game reads "+state Game -state Ui".
    std::sort(changes.begin(), changes.end());
    std::string row = who + " at " + StepName(step) + ":";
    for (const std::string& change : changes) row += " " + change;
    timeline.push_back(row);
  }
  /// The last look, once the moment is over.
  std::vector<std::string> Finish() {
    // Catches what the flow does after its last announced step, reported as "flow at the end".
    Look("flow", std::nullopt);
    FlowListeners::Set(registered);
    return timeline;
  }

  MainUiController& Hud() { return *MainUiController::Instance(); }
  MenuUiController& Menu() { return *MenuUiController::Instance(); }
  SuccessedPennel& Cleared() { return *SuccessedPennel::Instance(); }
  FailedPanel& Failure() { return *Hud().failed; }
  GameObject& Agent() { return PlayerController::Instance()->GetGameObject(); }
  VirtualCamera& Camera(VirtualCameraType type) { return *VirtualCameraManager::Instance()->GetCamera(type); }
  GameObject& Slot(int index) { return engine.GetWorld().Find("StageController")->Child(index); }
  Stage& PlayedStage() { return *Stages().CurrentStage(); }
  // One fact for one state, so a change of state shows as two: the new one gained and the old one
  // lost, provided both are watched.
  Fact StateIs(PlayerState state, std::string name) {
    return {std::move(name), [this, state] { return Game().state == state; }};
  }

  // The game's listeners without the probes, in their order.
  std::vector<FlowListeners::Entry> registered;
  std::vector<Fact> facts;
  // What each fact said at the last look, by the same index as `facts`.
  std::vector<bool> last;
  // The rows so far, oldest first.
  std::vector<std::string> timeline;
};

void Probe::OnFlow(const FlowNews& news) { test->Look(after, news.step); }

TEST_F(FlowOrderTest, SetUpRunsTheInterfaceStepsBetweenTheFlowsInOrder) {
  LoadGame();
  // Everything the set-up does is undone first, so each step shows.
  GameObject& holder = engine.GetWorld().CreateObject("Holder");
  // Puts the agent below another object, so that freeing it is a visible change.
  Agent().SetParent(&holder, true);
  // One call prepares three facts: the flag goes up, the failure panel shows and the state becomes
  // Ui.
  Stages().StageFailed(FailCause{});
  Menu().SettingRound(1);
  Cleared().isOpen = true;
  Camera(VirtualCameraType::CarEndCamera).SetFollow({});
  Menu().title->GetGameObject().SetActive(false);
  Menu().ChangeSetting(SettingType::Puase);
  // The slot of level 2 must still be hidden, or its appearance could not be noticed.
  ASSERT_FALSE(Slot(1).ActiveSelf());
  Watch({
      {"agent detached", [this] { return Agent().Parent() == nullptr; }},
      {"failure panel shown", [this] { return Failure().GetGameObject().ActiveSelf(); }},
      {"failure flag up", [this] { return Stages().currentStageFailed; }},
      {"rounds shown", [this] { return Menu().round->ActiveSelf(); }},
      StateIs(PlayerState::Ui, "state Ui"),
      StateIs(PlayerState::Game, "state Game"),
      StateIs(PlayerState::Menu, "state Menu"),
      {"cleared panel open", [this] { return Cleared().isOpen; }},
      {"end camera on the agent",
       [this] { return Camera(VirtualCameraType::CarEndCamera).Follow().Get() == &Agent(); }},
      {"title shown", [this] { return Menu().title->GetGameObject().ActiveSelf(); }},
      {"slot shown", [this] { return Slot(1).ActiveSelf(); }},
      {"level 2 shown", [this] { return Menu().mission->GetText() == "2"; }},
      {"corner opens the settings", [this] { return Menu().settingType == SettingType::Setting; }},
  });
  // Moves on from level 1, so the set-up chooses slot 1 and the title shows level 2.
  Stages().EndStage();
  // The state goes through Game on its way from Ui to Menu: Game comes with the chosen stage, and
  // Menu only after the last listener has had its turn.
  EXPECT_EQ(Finish(), (std::vector<std::string>{
                          "flow at SetUpAgentFreed: +agent detached",
                          "MainUiController at SetUpAgentFreed: -failure panel shown",
                          "flow at SetUpFailureCleared: -failure flag up",
                          "MenuUiController at SetUpFailureCleared: -rounds shown",
                          "flow at SetUpStageChosen: +state Game -state Ui",
                          "SuccessedPennel at SetUpStageChosen: -cleared panel open",
                          "flow at SetUpCamerasAimed: +end camera on the agent",
                          "MenuUiController at SetUpCamerasAimed: +title shown",
                          "flow at SetUpPosed: +slot shown",
                          "MenuUiController at SetUpPosed: +corner opens the settings +level 2 shown",
                          "flow at the end: +state Menu -state Game",
                      }));
}

TEST_F(FlowOrderTest, StartHidesTheTitleShowsTheRoundsThenTheGuideThenTheCard) {
  LoadGame();
  Game().state = PlayerState::Menu;  // the title's start was pressed
  TutorialPanel& card = *TutorialPanel::Instance();
  // The card's fact also asks for a panel to be open at all, because two empty references would
  // compare as equal.
  Watch({
      {"title camera live",
       [this] { return Camera(VirtualCameraType::StartCamera).GetGameObject().ActiveSelf(); }},
      {"title shown", [this] { return Menu().title->GetGameObject().ActiveSelf(); }},
      {"rounds shown", [this] { return Menu().round->ActiveSelf(); }},
      {"guide of level 1 shown", [] { return TutorialManager::Instance()->ShownLevel() == 1; }},
      {"card of level 1 opened", [&card] { return card.openPanel && card.openPanel == card.firstTutorial2; }},
      StateIs(PlayerState::Game, "state Game"),
      {"corner pauses", [this] { return Menu().settingType == SettingType::Puase; }},
  });
  Stages().StageStart();
  // The card holds time, so the start script waits for the card to be tapped away.
  ASSERT_TRUE(FramesUntil([&card] { return card.isPanelOpenSuccess; }, 120));
  // Taps the card away in the test's place. It is done only once the card has fully opened, and
  // the script then goes on to the step that makes the corner control pause.
  card.OffTutorial();
  ASSERT_TRUE(FramesUntil([this] { return Menu().settingType == SettingType::Puase; }, 120));
  EXPECT_EQ(Finish(), (std::vector<std::string>{
                          "flow at StartTitleLeft: -title camera live",
                          "MenuUiController at StartTitleLeft: -title shown",
                          "MenuUiController at Started: +rounds shown",
                          "TutorialManager at Started: +guide of level 1 shown",
                          "TutorialPanel at Started: +card of level 1 opened",
                          "flow at StartScriptRan: +state Game",
                          "MenuUiController at StartScriptRan: +corner pauses",
                      }));
}

/// A kill script with nothing of its own, so a test can write its phase number.
class CountWriter : public KillEvent {
 public:
  void OnEvent() override {}
  using KillEvent::SetCount;
};

TEST_F(FlowOrderTest, APhasesEndFillsItsRoundMarkerBeforeTheNextMarkerIsCounted) {
  LoadGame();
  // Lays out two round markers, so there is a first one to fill and a next one to count.
  Menu().SettingRound(2);
  // The filling part is the first child of the first marker; a running tween on it is the sign
  // that filling has begun.
  const Transform& fill = Menu().rounds[0]->GetGameObject().Child(0).GetTransform();
  auto& script = engine.GetWorld().CreateObject("Script").AddComponent<CountWriter>();
  Watch({
      {"round marker 1 filling", [&fill, this] { return engine.Tweens().IsTweening(fill); }},
      {"next marker is 2", [this] { return Stages().round == 1; }},
  });
  // Ends the first phase. The round counts from 0, so a value of 1 means that marker 2 is next.
  // The timeline shows the listeners still run with the old round.
  script.SetCount(1);
  EXPECT_EQ(Finish(), (std::vector<std::string>{
                          "MenuUiController at PhaseAdvanced: +round marker 1 filling",
                          "flow at the end: +next marker is 2",
                      }));
}

TEST_F(FlowOrderTest, AClearResetsTimeThenFadesThenOpensTheClearedPanel) {
  LoadGame();
  // Starts a fade and lets it end, so the HUD reports no fade at the baseline and a new one stands
  // out.
  Hud().Fade(0);
  Seconds(1);
  Game().state = PlayerState::Game;
  // With no targets left, the check below takes the stage as cleared.
  TargetManager::Instance()->targetCount = 0;
  // Any scale other than 1 would do; it lets the return to normal time show.
  Utility::SetTimeScale(0.75f);
  Watch({
      StateIs(PlayerState::End, "state End"),
      {"time normal", [this] { return engine.GetTime().TimeScale() == 1.0f; }},
      {"HUD fading", [this] { return !Hud().isFadeSuccessed; }},
      {"cleared panel open", [this] { return Cleared().isOpen; }},
  });
  Stages().CheckNextStage();
  EXPECT_EQ(Finish(), (std::vector<std::string>{
                          "flow at Cleared: +state End +time normal",
                          "MainUiController at Cleared: +HUD fading",
                          "SuccessedPennel at Cleared: +cleared panel open",
                      }));
}

TEST_F(FlowOrderTest, AFailureRaisesTheFlagThenOpensTheFailurePanel) {
  LoadGame();
  Watch({
      {"failure flag up", [this] { return Stages().currentStageFailed; }},
      {"failure panel shown", [this] { return Failure().GetGameObject().ActiveSelf(); }},
      StateIs(PlayerState::Ui, "state Ui"),
  });
  // Failing ends within this call, so no frames have to run before the last look.
  Stages().StageFailed(FailCause::ShotBy(nullptr));
  EXPECT_EQ(Finish(), (std::vector<std::string>{
                          "flow at Failed: +failure flag up",
                          "MainUiController at Failed: +failure panel shown +state Ui",
                      }));
}

TEST_F(FlowOrderTest, RetryRunsTheInterfaceStepsBetweenTheFlowsInOrder) {
  LoadGame();
  Stages().StageFailed(FailCause{});
  // Moved off 0 by hand, since the retry's return to round 0 would otherwise change nothing.
  Stages().round = 1;
  Menu().OffRound();
  Cleared().isOpen = true;
  Menu().title->GetGameObject().SetActive(false);
  Menu().ChangeSetting(SettingType::Puase);
  // Aiming's fine physics step: only the time reset gives the normal one back.
  engine.GetTime().SetFixedDeltaTime(0.01f);
  // A phase counter inside the stage: a stage's deactivation sets it back to phase 0.
  GameObject& counter = engine.GetWorld().CreateObject("PhaseCounter");
  // Has to hang below the played stage, as only then does hiding that stage deactivate it too.
  counter.SetParent(&PlayedStage().GetGameObject());
  CountWriter& kill = counter.AddComponent<CountWriter>();
  // Written to the field directly; SetCount would announce the end of a phase and move the round.
  kill.count = 1;
  // Three states are watched because the retry passes through End between Ui and Menu.
  Watch({
      {"round 0 next", [this] { return Stages().round == 0; }},
      {"rounds shown", [this] { return Menu().round->ActiveSelf(); }},
      {"failure flag up", [this] { return Stages().currentStageFailed; }},
      StateIs(PlayerState::Ui, "state Ui"),
      StateIs(PlayerState::End, "state End"),
      StateIs(PlayerState::Menu, "state Menu"),
      {"cleared panel open", [this] { return Cleared().isOpen; }},
      {"time reset", [this] { return engine.GetTime().FixedDeltaTime() == 0.02f; }},
      {"failure panel shown", [this] { return Failure().GetGameObject().ActiveSelf(); }},
      {"kill script at phase 0", [&kill] { return kill.count == 0; }},
      {"title shown", [this] { return Menu().title->GetGameObject().ActiveSelf(); }},
      {"corner opens the settings", [this] { return Menu().settingType == SettingType::Setting; }},
  });
  Stages().ReTry();
  // Gives steps that the retry leaves to later frames time to run before the last look.
  Seconds(0.2);
  EXPECT_EQ(Finish(), (std::vector<std::string>{
                          "flow at RetryBegun: +round 0 next",
                          "MenuUiController at RetryBegun: +rounds shown",
                          "flow at RetryAimingEnded: +state End -failure flag up -state Ui",
                          "SuccessedPennel at RetryAimingEnded: -cleared panel open",
                          "flow at RetryCountersReset: +time reset",
                          "MainUiController at RetryCountersReset: -failure panel shown",
                          "flow at RetryStageHidden: +kill script at phase 0",
                          "MenuUiController at RetryStageHidden: +title shown",
                          "MenuUiController at RetryStageBack: +corner opens the settings",
                          "flow at the end: +state Menu -state End",
                      }));
}

TEST_F(FlowOrderTest, LeavingWaitsForTheLastFadeThenClearsItThenMovesOn) {
  LoadGame();
  // The fade is still running at the baseline, so its end is the first change to be seen.
  Hud().Fade(0.7f);
  Watch({
      {"HUD fade ended", [this] { return Hud().isFadeSuccessed; }},
      {"level 2", [this] { return Stages().totalStageNumber == 2; }},
  });
  Stages().CheckFadeSuccessed();
  // Waits for the new level itself; 120 frames are two seconds, well over the fade's 0.7 s.
  ASSERT_TRUE(FramesUntil([this] { return Stages().totalStageNumber == 2; }, 120));
  // The flow waits until the fade has ended, the HUD then takes the flag down again, and only
  // after that does the level go up. The new level is first seen at the next set-up's opening
  // step.
  EXPECT_EQ(Finish(), (std::vector<std::string>{
                          "flow at LeftAfterFade: +HUD fade ended",
                          "MainUiController at LeftAfterFade: -HUD fade ended",
                          "flow at SetUpAgentFreed: +level 2",
                      }));
}

}  // namespace
}  // namespace sa
