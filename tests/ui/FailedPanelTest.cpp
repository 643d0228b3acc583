/*
 * Loses attempts in different ways and checks what the player and the log are told. A cause goes
 * in through StageFailed, a person's death or the HUD itself; time is then stepped by 1.2 s so the
 * panel has faded in before its texts and alphas are read. The tests also hold the limits: the
 * first cause of an attempt wins, a failure without a cause shows no card, and a cleared stage can
 * no longer fail.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "HudFixture.h"
#include "core/Utility.h"
#include "platform/log/Log.h"
#include "targets/People.h"

namespace sa {
namespace {

class FailedPanelTest : public test::HudFixture {
 protected:
  GameObject& ReasonCard() { return HudObject("FailedPanel/ReasonBacking"); }
  /// A bystander of the current stage at `path` below the stage (its parents made as needed).
  People& PersonAt(const std::string& parent, const std::string& name) {
    GameObject& stage = CurrentStage().GetGameObject();
    GameObject* holder = stage.FindChild(parent);
    // Created only when the stage has no such parent, so a later person of the same group joins
    // the existing one.
    if (!holder) holder = &engine.GetWorld().CreateObject(parent, &stage);
    return engine.GetWorld().CreateObject(name, holder).AddComponent<People>();
  }
  /// True when a line of `capture` contains `text`.
  static bool Logged(const log::Capture& capture, const std::string& text) {
    // Looks for a part of a line, so the text around the message does not matter.
    for (const std::string& line : capture.Lines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

// Every way an attempt is lost, from the call where it happens: the panel's card says what
// happened in words a player reads, and the log names the object.
TEST_F(FailedPanelTest, ThePanelAndTheLogSayWhatEndedTheAttempt) {
  struct Case {
    const char* name;
    // A function and not a ready cause, because the table is filled before the stage is loaded;
    // the targets can be looked up only when the case runs.
    std::function<void()> fail;
    const char* headline;
    const char* detail;
    const char* logLine;
  };
  const Case cases[] = {
      {"a target's bullet",
       [this] { Stages().StageFailed(FailCause::ShotBy(&TargetAt("Group1/Target2").GetGameObject())); },
       "YOU WERE SHOT", "Target 2 got the first shot.",
       "stage: level 1 failed: the agent was shot by Target2 (/StageController/Slot0/Stage/Group1/Target2)"},
      {"a bullet whose shooter is gone", [this] { Stages().StageFailed(FailCause::ShotBy(nullptr)); },
       "YOU WERE SHOT", "A gunman got the first shot.", "stage: level 1 failed: the agent was shot"},
      {"a bystander hit", [this] { PersonAt("Street", "Walker").Death(); }, "BYSTANDER DOWN",
       "Your bullet hit a bystander.", "failed: the agent's bullet hit the bystander Walker"},
      {"a hostage hit", [this] { PersonAt("Hostages", "Clerk").Death(); }, "HOSTAGE DOWN",
       "Your bullet hit the hostage.", "failed: the agent's bullet hit the hostage Clerk"},
  };
  LoadWith("OneGroup");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartStage();
    // Made anew for each case, after the start, so a line logged by an earlier attempt cannot
    // satisfy this one.
    log::Capture capture;
    c.fail();
    Seconds(1.2f);
    ASSERT_TRUE(Failed().GetGameObject().ActiveSelf());
    EXPECT_TRUE(ReasonCard().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(ReasonCard()), 1);
    EXPECT_EQ(Failed().reasonTitle->GetText(), c.headline);
    EXPECT_EQ(Failed().reasonDetail->GetText(), c.detail);
    EXPECT_TRUE(Logged(capture, c.logLine)) << "no log line with: " << c.logLine;
    // The retry brings the stage back, so the next case fails a fresh attempt at the same level.
    Tap(Failed().button->GetGameObject());
    Seconds(1);
    ASSERT_FALSE(Failed().GetGameObject().ActiveSelf());
    EXPECT_EQ(Stages().failCause.kind, FailKind::Unknown) << "the retry forgets the cause";
  }
}

TEST_F(FailedPanelTest, TheFirstCauseOfAnAttemptIsTheOneToldAndLoggedOnce) {
  LoadWith("OneGroup");
  StartStage();
  log::Capture capture;
  Stages().StageFailed(FailCause::ShotBy(&TargetAt("Group1/Target1").GetGameObject()));
  // The same contact frame can also hit a bystander; the agent was already down.
  PersonAt("Street", "Walker").Death();
  Seconds(1.2f);
  EXPECT_EQ(Failed().reasonTitle->GetText(), "YOU WERE SHOT");
  // Each comparison adds 1 when the line matches and 0 otherwise, so a second failure line would
  // give 2.
  int lines = 0;
  for (const std::string& line : capture.Lines())
    lines += line.find("stage: level 1 failed") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(FailedPanelTest, AFailureWithoutACauseOpensThePanelWithoutTheCard) {
  LoadWith("OneGroup");
  StartStage();
  // Slow motion is set on purpose; at normal speed the time scale check below would prove nothing.
  Utility::SetTimeScale(Utility::slowTimeScale);
  // An empty cause: the panel has to open all the same, only without its card.
  Stages().StageFailed({});
  EXPECT_EQ(Game().state, PlayerState::Ui);
  EXPECT_FLOAT_EQ(TimeScale(), 1) << "a failure in slow motion ends it";
  Seconds(1.2f);
  ASSERT_TRUE(Failed().GetGameObject().ActiveSelf());
  EXPECT_FALSE(ReasonCard().ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(HudObject("FailedPanel/Banner")), 1);
  EXPECT_EQ(Failed().level->GetText(), "1");
  EXPECT_NEAR(Hud().fadePaenl->Alpha(), 0.6f, 1e-4f);
}

TEST_F(FailedPanelTest, ADeathAfterTheClearDoesNotOpenTheFailurePanel) {
  LoadWith("OneGroup");
  StartStage();
  // These two targets are enough to clear this stage, as the next assertion confirms.
  ClearWith({"Group1/Target1", "Group1/Target2"});
  ASSERT_TRUE(Cleared().isOpen);
  // Asks the HUD directly instead of going through StageFailed, so it is the HUD's own refusal
  // that is tested.
  Hud().PanelOpen(PanelType::Failed, FailCause::Hit(TargetAt("Group1/Target1").GetGameObject()));
  Seconds(1);
  EXPECT_FALSE(Failed().GetGameObject().ActiveSelf());
  EXPECT_TRUE(Cleared().isOpen);
}

}  // namespace
}  // namespace sa
