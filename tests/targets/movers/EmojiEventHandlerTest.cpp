/*
 * Moves a trigger body past characters and checks both the emoji that appears and the bonus it
 * earns. PassBy enters the zone, leaves it and waits out the handler's delay, so the checks after
 * it see the finished reaction. The bonus sits in SuccessedPennel rather than in a handler, and
 * the tests follow it through repeated passes, a retry, a change of stage and the payout. A
 * bystander's handler has people set and pays; a target's has it empty and only shows the emoji.
 */
#include <gtest/gtest.h>

#include <string>

#include "MoversFixture.h"
#include "aiming/PlayerController.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "progress/Progress.h"
#include "stages/EmojiEventHandler.h"
#include "ui/SuccessedPennel.h"

namespace sa::test {
namespace {

class EmojiEventHandlerTest : public MoversFixture {
 protected:
  EmojiEventHandler& Handler(const std::string& character) {
    return At<EmojiEventHandler>(character + "/EmojiZone");
  }
  /// A bullet passing through `character`'s zone, clear of its body, then far away again;
  /// then the handler's delay runs out.
  void PassBy(GameObject& shot, const std::string& character) {
    // The position is read at each call, so the shot is placed relative to where the character
    // stands at that moment.
    const Vec3 feet = CurrentStage().GetGameObject().FindChild(character)->GetTransform().Position();
    PutAt(shot, feet + Vec3(0.7f, 1.2f, 0));
    // Returns the shot to where MakeProjectile parks it, so that the next pass enters the zone
    // afresh.
    PutAt(shot, {0, -50, 0});
    GameSeconds(EmojiEventHandler::Delay + 0.05);
  }
  // Needs nearly full alpha as well as an active object, so an emoji that is already fading does
  // not count as shown.
  static bool Shown(const EmojiEventHandler& handler) {
    return handler.emoji->ActiveSelf() && handler.EmojiAlpha() > 0.99f;
  }
  int Bonus() { return SuccessedPennel::Instance()->bonusMoney; }
};

TEST_F(EmojiEventHandlerTest, TheBonusIsPaidOncePerBystanderAcrossRetriesAndThenWithTheReward) {
  Play("NearMisses");
  GameObject& shot = MakeProjectile("Bullet");
  EmojiEventHandler& startled = Handler("Hostages/Startled");
  EXPECT_FALSE(startled.emoji->ActiveSelf()) << "hidden until a bullet comes by";

  PassBy(shot, "Hostages/Startled");
  EXPECT_TRUE(Shown(startled));
  EXPECT_EQ(Bonus(), 30);
  EXPECT_EQ(startled.people.Get(), &At<People>("Hostages/Startled"));

  // Long enough for the first emoji to be held and fade out, so what is seen after the second pass
  // is a new showing and not the remains of the first.
  GameSeconds(1.5);
  PassBy(shot, "Hostages/Startled");
  EXPECT_TRUE(Shown(startled)) << "every near miss shows it";
  EXPECT_EQ(Bonus(), 30) << "but it pays once";

  Stages().ReTry();
  Frames(1);
  EXPECT_FALSE(startled.emoji->ActiveSelf()) << "the retry hides it";
  StartStage();
  PassBy(shot, "Hostages/Startled");
  EXPECT_TRUE(Shown(startled));
  EXPECT_EQ(Bonus(), 30) << "nor again after a retry";

  PassBy(shot, "Hostages/Second");
  EXPECT_EQ(Bonus(), 60) << "another bystander pays its own";

  // Cleared: the panel adds the bonus to 10 per kill, pays it, and starts the next stage at 0.
  GameObject& label = engine.GetWorld().CreateObject("Reward");
  label.AddComponent<UiRect>();
  SuccessedPennel& panel = *SuccessedPennel::Instance();
  // The panel gets a label of the test's own, set before Open so that the amount written there can
  // be read back.
  panel.getMoney = &label.AddComponent<Text>(TextDef{});
  At<TargetController>("Group1/Watcher").Death();
  At<TargetController>("Group1/Other").Death();
  panel.Open();
  // Two kills at 10 each plus two bystanders at 30 each: 20 + 60 = 80.
  EXPECT_EQ(panel.getMoney->GetText(), "80");
  EXPECT_EQ(Bonus(), 0);
  const int before = Progress(engine.Settings()).Get(Progress::Money);
  // The bonus already reads 0 here, yet the full 80 is still paid: Open has taken it into the
  // reward, and GetMoney adds that to the saved money.
  panel.GetMoney();
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::Money), before + 80);
}

TEST_F(EmojiEventHandlerTest, TheBonusOfAStageLeftUnclearedIsNotPaidOnTheNext) {
  // The second slot must be filled before Play, which loads the game; EndStage then has a stage 1
  // to move on to.
  PlaceStage(1, "NearMisses");
  Play("NearMisses");
  GameObject& shot = MakeProjectile("Bullet");
  PassBy(shot, "Hostages/Startled");
  ASSERT_EQ(Bonus(), 30);
  Stages().EndStage();  // as skipping the stage through a rewarded video does
  Frames(1);
  EXPECT_EQ(Stages().currentStageNumber, 1);
  EXPECT_EQ(Bonus(), 0);
}

TEST_F(EmojiEventHandlerTest, ATargetsEmojiShowsWhileItLivesAndPaysNothing) {
  Play("NearMisses");
  GameObject& shot = MakeProjectile("Bullet");
  EmojiEventHandler& watcher = Handler("Group1/Watcher");
  PassBy(shot, "Group1/Watcher");
  EXPECT_TRUE(Shown(watcher));
  EXPECT_EQ(Bonus(), 0) << "only bystanders pay";
  EXPECT_FALSE(watcher.people);

  // Waits until the first emoji is gone. Otherwise its leftover alpha could be mistaken for a
  // reaction after the death.
  GameSeconds(EmojiEventHandler::HoldSeconds + EmojiEventHandler::FadeSeconds + 0.1);
  EXPECT_FLOAT_EQ(watcher.EmojiAlpha(), 0) << "faded out";
  At<TargetController>("Group1/Watcher").Death();
  PassBy(shot, "Group1/Watcher");
  EXPECT_FLOAT_EQ(watcher.EmojiAlpha(), 0) << "a dead target shows nothing";
}

TEST_F(EmojiEventHandlerTest, OnlyTheAgentsBulletsStartleABystander) {
  Play("NearMisses");
  // The same body on the same path as in the other tests; only the tag differs, so the tag alone
  // decides the outcome.
  GameObject& shot = MakeProjectile("Untagged");
  PassBy(shot, "Hostages/Startled");
  EXPECT_FALSE(Handler("Hostages/Startled").emoji->ActiveSelf());
  EXPECT_EQ(Bonus(), 0);
}

TEST_F(EmojiEventHandlerTest, TheEmojiFacesUpAtTheCameraBehindTheAgentWobblesAndFades) {
  Play("NearMisses");
  GameObject& shot = MakeProjectile("Bullet");
  EmojiEventHandler& startled = Handler("Hostages/Startled");
  PassBy(shot, "Hostages/Startled");
  Transform& emoji = startled.emoji->GetTransform();
  // Its face is drawn on its back: that side turns to the agent and tips up.
  const Vec3 face = -emoji.Forward();
  Vec3 toAgent = PlayerController::Instance()->GetTransform().Position() - emoji.Position();
  toAgent.y = 0;
  // The agent's direction is flattened to the ground plane, so this tests the turn towards the
  // agent, while the next check tests the tilt: a y above 0.5 on a unit vector means more than 30
  // degrees upwards.
  EXPECT_GT(glm::dot(face, glm::normalize(toAgent)), 0.3f);
  EXPECT_GT(face.y, 0.5f);

  const Quat swing = emoji.LocalRotation();
  GameSeconds(0.25);
  // The inverse of the earlier rotation times the present one is the turn made in between,
  // whatever pose the emoji started from.
  EXPECT_GT(glm::degrees(glm::angle(glm::inverse(swing) * emoji.LocalRotation())), 5) << "it wobbles";
  EXPECT_FLOAT_EQ(startled.EmojiAlpha(), 1) << "held for half a second";
  // The samples fall about 0.25, 0.85 and 1.45 s after PassBy returns: held, partly faded, gone.
  GameSeconds(0.6);
  EXPECT_GT(startled.EmojiAlpha(), 0.05f);
  EXPECT_LT(startled.EmojiAlpha(), 0.95f) << "fading";
  GameSeconds(0.6);
  EXPECT_FLOAT_EQ(startled.EmojiAlpha(), 0);
}

}  // namespace
}  // namespace sa::test
