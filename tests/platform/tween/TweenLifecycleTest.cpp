/*
 * Checks how tweens end, pause, hold and get replaced: by kills through a handle, a target or the
 * whole engine, by destroyed or inactive objects, and by callbacks that change tweens in the
 * middle of a pass. The tests keep the returned handles and count callbacks, then step on to show
 * that nothing moves or fires afterwards. Other tests compare how far tweens on the game, fixed
 * and real-time clocks advance over the same frames. Callbacks capture test locals by reference,
 * so those locals have to outlive every frame in which the callback can still run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenFixture.h"
#include "platform/scene/Component.h"

namespace sa {
namespace {

using testing::Near;

class TweenLifecycle : public testing::TweenFixture {};

// A component with a tweened field, like an interface element's alpha.
class Fader : public Component {
 public:
  float alpha = 1;
};

TEST_F(TweenLifecycle, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
  struct Case {
    bool complete;
    float x;
    int completions;
  };
  // Both cases are killed at 0.2 s of 0.4 s. A plain kill leaves x at 0.5 with no callback; a
  // completing kill moves it to 1 and fires OnComplete once.
  for (const Case c : {Case{false, 0.5f, 0}, Case{true, 1, 1}}) {
    Transform& transform = Make().GetTransform();
    int completions = 0;
    TweenHandle move =
        tweens.MoveX(transform, 1, 0.4f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Steps(10);
    move.Kill(c.complete);
    EXPECT_FALSE(move.IsValid());
    // Runs well past the original end, so a tween that survived its kill would show up as more
    // movement or another completion.
    Steps(20);
    EXPECT_NEAR(transform.Position().x, c.x, 1e-5f);
    EXPECT_EQ(completions, c.completions);
  }
}

TEST_F(TweenLifecycle, KillTargetStopsOnlyThatTargetsTweens) {
  Transform& target = Make("Target").GetTransform();
  Transform& other = Make("Other").GetTransform();
  int completions = 0;
  tweens.MoveX(target, 1, 1).OnComplete([&] { ++completions; });
  tweens.Scale(target, 2, 1).OnComplete([&] { ++completions; });
  TweenHandle otherMove = tweens.MoveX(other, 1, 1);
  Steps(5);
  EXPECT_TRUE(tweens.IsTweening(target));
  // The result is the number of tweens killed: the move and the scale, but not the other object's
  // move.
  EXPECT_EQ(tweens.KillTarget(target), 2);
  EXPECT_FALSE(tweens.IsTweening(target));
  EXPECT_TRUE(tweens.IsTweening(other));
  EXPECT_TRUE(otherMove.IsPlaying());
  EXPECT_EQ(completions, 0);
  EXPECT_LT(target.Position().x, 1);
}

TEST_F(TweenLifecycle, KillTargetWithCompleteAppliesEndsAndFiresCallbacks) {
  Transform& target = Make().GetTransform();
  std::vector<float> atComplete;
  // The callback records the position it sees, so a 3 proves that the end value was written before
  // the callback ran.
  tweens.MoveX(target, 3, 1).OnComplete([&] { atComplete.push_back(target.Position().x); });
  Steps(2);
  EXPECT_EQ(tweens.KillTarget(target, true), 1);
  EXPECT_EQ(atComplete, std::vector<float>{3});
}

TEST_F(TweenLifecycle, KillTargetByKeyReachesValueTweensAndNestedOnes) {
  Fader& fader = Make().AddComponent<Fader>();
  Transform& transform = Make().GetTransform();
  // TweenTarget::Of ties this getter and setter pair to the component. The callbacks alone tell
  // the engine nothing about whose value they change, and KillTarget finds the tween below by the
  // component's address.
  tweens.To(
      TweenTarget::Of(fader), [&] { return fader.alpha; }, [&](float a) { fader.alpha = a; }, 0.0f, 1);
  SequenceHandle sequence =
      tweens.CreateSequence().Append(tweens.MoveX(transform, 1, 1)).Append(tweens.MoveY(transform, 1, 1));
  Steps(3);
  EXPECT_EQ(tweens.KillTarget(&fader), 1);
  // Both nested moves are counted, although the second would not start until the first had played
  // its full second.
  EXPECT_EQ(tweens.KillTarget(transform), 2);
  EXPECT_TRUE(sequence.IsValid()) << "the sequence itself is not the transform's";
  const float alpha = fader.alpha;
  const Vec3 position = transform.Position();
  // The values were read right after the kills, so any later write by a killed tween would break
  // the equality.
  Steps(10);
  EXPECT_EQ(fader.alpha, alpha);
  EXPECT_EQ(transform.Position(), position);
}

TEST_F(TweenLifecycle, KillAllWithAndWithoutComplete) {
  for (const bool complete : {false, true}) {
    Transform& a = Make().GetTransform();
    Transform& b = Make().GetTransform();
    int completions = 0;
    int innerCallbacks = 0;
    // Declared inside the loop, so each round starts with an empty handle; it stays invalid unless
    // the completion callback fills it.
    TweenHandle follower;
    tweens.MoveX(a, 1, 1).OnComplete([&] {
      ++completions;
      follower = tweens.MoveY(a, 1, 1);  // made by a completion callback: survives the kill
    });
    tweens.MoveX(b, 1, 1).OnComplete([&] { ++completions; });
    tweens.CreateSequence().AppendInterval(1).AppendCallback([&] { ++innerCallbacks; }).OnComplete([&] {
      ++completions;
    });
    Steps(2);
    // The sequence counts as one. The follower made during a completing kill is not in the count
    // and is still alive afterwards.
    EXPECT_EQ(tweens.KillAll(complete), 3);
    EXPECT_EQ(completions, complete ? 3 : 0);
    EXPECT_EQ(innerCallbacks, 0) << "completing a sequence skips its inner callbacks";
    EXPECT_EQ(a.Position().x, complete ? 1 : a.Position().x);
    EXPECT_EQ(follower.IsValid(), complete);
    // Clears the follower, which is still running after the completing round, so that nothing is
    // left for the ActiveCount check.
    tweens.KillAll();
    Steps(1);
  }
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Three tweens share one transform but drive different axes, so each clock can be followed on its
// own. With time scale 0 only the real-time tween moves, reaching 0.5 s in 25 frames.
TEST_F(TweenLifecycle, RealTimeTweensRunAtTimeScaleZeroWhileGameTimeTweensHold) {
  Transform& transform = Make().GetTransform();
  TweenHandle normal = tweens.MoveX(transform, 1, 1);
  TweenHandle fixed = tweens.MoveY(transform, 1, 1).SetUpdate(UpdateMode::Fixed);
  TweenHandle real = tweens.MoveZ(transform, 1, 1).SetUpdate(UpdateMode::RealTime).SetEase(Ease::Linear);
  time.SetTimeScale(0);
  Steps(25);
  EXPECT_EQ(normal.Elapsed(), 0);
  EXPECT_EQ(fixed.Elapsed(), 0);
  EXPECT_NEAR(real.Elapsed(), 0.5f, 1e-4f);
  EXPECT_NEAR(transform.Position().z, 0.5f, 1e-4f);
  time.SetTimeScale(0.5f);
  // These ten frames are 0.2 s of real time but 0.1 s of game time, so the real-time tween goes
  // from 0.5 to 0.7 s.
  Steps(10);
  EXPECT_NEAR(normal.Elapsed(), 0.1f, 1e-4f);
  EXPECT_NEAR(real.Elapsed(), 0.7f, 1e-4f);
}

TEST_F(TweenLifecycle, FixedTweensAdvanceByWholeFixedSteps) {
  Transform& transform = Make().GetTransform();
  TweenHandle fixed = tweens.MoveX(transform, 1, 1).SetUpdate(UpdateMode::Fixed);
  TweenHandle normal = tweens.MoveY(transform, 1, 1);
  // 0.05 s frames owe 2, then 3, then 2 fixed steps of 0.02 s (the remainder carries over).
  Step(0.05f);
  EXPECT_NEAR(normal.Elapsed(), 0.05f, 1e-6f);
  EXPECT_NEAR(fixed.Elapsed(), 0.04f, 1e-6f);
  Step(0.05f);
  // The first frame left 0.01 s owed, so this one has 0.06 s to spend: three steps, taking the
  // total from 0.04 to 0.10 s.
  EXPECT_NEAR(fixed.Elapsed(), 0.10f, 1e-6f);
  Step(0.05f);
  EXPECT_NEAR(fixed.Elapsed(), 0.14f, 1e-6f);
  // The normal tween takes frames whole and is 0.01 s ahead, which is the remainder the fixed
  // clock still owes.
  EXPECT_NEAR(normal.Elapsed(), 0.15f, 1e-6f);
}

TEST_F(TweenLifecycle, GlobalTweenTimeScaleScalesEveryClock) {
  Transform& transform = Make().GetTransform();
  TweenHandle normal = tweens.MoveX(transform, 1, 10);
  TweenHandle real = tweens.MoveY(transform, 1, 10).SetUpdate(UpdateMode::RealTime);
  // This is the engine's own scale, not the one on `time`. It slows the real-time tween as well,
  // so 0.2 s of frames advance both by 0.1 s.
  tweens.SetTimeScale(0.5f);
  Steps(10);
  EXPECT_NEAR(normal.Elapsed(), 0.1f, 1e-5f);
  EXPECT_NEAR(real.Elapsed(), 0.1f, 1e-5f);
  tweens.SetTimeScale(0);
  Steps(10);
  EXPECT_NEAR(normal.Elapsed(), 0.1f, 1e-5f);
}

TEST_F(TweenLifecycle, TweensOnADestroyedTargetAreKilledWithoutTouchingIt) {
  GameObject& object = Make();
  Fader& fader = object.AddComponent<Fader>();
  int completions = 0;
  int writes = 0;
  TweenHandle move = tweens.MoveX(object.GetTransform(), 1, 0.2f).OnComplete([&] { ++completions; });
  TweenHandle fade = tweens.To(
      TweenTarget::Of(fader), [&fader] { return fader.alpha; },
      [&fader, &writes](float a) {
        fader.alpha = a;
        ++writes;
      },
      0.0f, 0.2f);
  Steps(2);
  world.Destroy(object);
  // Flushing here frees the object between frames, so the next tween pass is the first to meet
  // tweens whose target is already gone. `fader` dangles from this point on and must not be read
  // again, which is why the test counts writes instead.
  world.FlushDestroyed();
  const int writesBefore = writes;
  Steps(20);  // under AddressSanitizer a write to the freed object would abort here
  EXPECT_FALSE(move.IsValid());
  EXPECT_FALSE(fade.IsValid());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(writes, writesBefore);
}

TEST_F(TweenLifecycle, TweensOnAnInactiveTargetHoldAndResumeWhenReactivated) {
  GameObject& parent = Make("Parent");
  GameObject& child = world.CreateObject("Child", &parent);
  Fader& fader = child.AddComponent<Fader>();
  TweenHandle move = tweens.MoveX(child.GetTransform(), 1, 0.4f).SetEase(Ease::Linear);
  TweenHandle fade = tweens.To(
      TweenTarget::Of(fader), [&] { return fader.alpha; }, [&](float a) { fader.alpha = a; }, 0.0f, 0.4f);
  Steps(5);
  // Deactivating the parent is enough to hold tweens on the child and on its component.
  parent.SetActive(false);
  const float held = child.GetTransform().Position().x;
  const float heldAlpha = fader.alpha;
  // 0.6 s is longer than the whole 0.4 s tween, so without the hold both would have finished.
  Steps(30);
  EXPECT_EQ(child.GetTransform().Position().x, held);
  EXPECT_EQ(fader.alpha, heldAlpha) << "a component's tween follows its object's activity";
  EXPECT_NEAR(move.Elapsed(), 0.1f, 1e-5f);
  EXPECT_NEAR(fade.Elapsed(), 0.1f, 1e-5f);
  parent.SetActive(true);
  // Adds 0.1 s to the 0.1 s played before the hold, giving half of the tween and x = 0.5.
  Steps(5);
  EXPECT_NEAR(child.GetTransform().Position().x, 0.5f, 1e-4f);
}

TEST_F(TweenLifecycle, ATweenMadeInAnUpdateStartsOnTheNextPassAndOneMadeOutsideMovesThisFrame) {
  Transform& transform = Make().GetTransform();
  TweenHandle second;
  // The 0.09 s move ends inside the fifth frame, with 0.01 s left over. Neither that rest nor the
  // whole frame may be credited to the tween made here.
  tweens.MoveX(transform, 1, 0.09f).OnComplete([&] { second = tweens.MoveY(transform, 1, 1); });
  Steps(5);  // the first completes in this frame's pass and makes the second
  ASSERT_TRUE(second.IsValid());
  EXPECT_EQ(second.Elapsed(), 0) << "not advanced by part of the pass that made it";
  Step();
  EXPECT_NEAR(second.Elapsed(), Frame, 1e-6f) << "the next pass advances it by its whole delta";
  TweenHandle third = tweens.MoveZ(transform, 1, 1);  // as from a component's Update
  Step();
  EXPECT_NEAR(third.Elapsed(), Frame, 1e-6f);
}

TEST_F(TweenLifecycle, CallbacksMayKillCreateAndCompleteTweensReentrantly) {
  Transform& a = Make("A").GetTransform();
  Transform& b = Make("B").GetTransform();
  int created = 0;
  TweenHandle other = tweens.MoveX(b, 5, 1);
  // Declared before it is assigned because the lambda captures it by reference. The handle is
  // filled in by the time the first Step runs the callback.
  TweenHandle self;
  self = tweens.MoveX(a, 1, 1).OnUpdate([&] {
    // Elapsed reads 0.02, 0.04 and then 0.06 s, so the rest of the callback runs on the third
    // step.
    if (self.Elapsed() < 0.05f) return;
    other.Complete();  // completes another tween mid-pass
    self.Kill();       // and kills itself from its own update
    // The lambda still uses its captures after killing its own tween and while the pool grows, so
    // the engine has to keep a running callback alive until it returns.
    for (int i = 0; i < 300; ++i) tweens.MoveY(a, 1, 0.1f).OnComplete([&] { ++created; });  // grows the pool
  });
  Steps(3);
  EXPECT_FALSE(self.IsValid());
  EXPECT_EQ(b.Position().x, 5);
  // Twice the 0.1 s the new tweens need, so all 300 have completed.
  Steps(10);
  EXPECT_EQ(created, 300);
}

TEST_F(TweenLifecycle, OnCompleteMayRestartItsOwnTweenOrDestroyItsObject) {
  GameObject& object = Make();
  int completions = 0;
  TweenHandle move;
  // With auto kill off the tween outlives its completion, which is what lets the callback restart
  // it. The second completion, about 0.2 s in, destroys the object instead, and that is what makes
  // the handle invalid.
  move = tweens.MoveX(object.GetTransform(), 1, 0.1f).SetAutoKill(false).OnComplete([&] {
    if (++completions == 1)
      move.Restart();
    else
      object.GetWorld().Destroy(object);
  });
  Steps(20);
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(move.IsValid());
}

TEST_F(TweenLifecycle, PausePlayAndRestart) {
  Transform& transform = Make().GetTransform();
  TweenHandle move = tweens.MoveX(transform, 1, 0.4f).SetEase(Ease::Linear);
  Steps(5);
  move.Pause();
  EXPECT_FALSE(move.IsPlaying());
  Steps(5);
  EXPECT_NEAR(transform.Position().x, 0.25f, 1e-5f);
  move.Play();
  Steps(5);
  EXPECT_NEAR(transform.Position().x, 0.5f, 1e-5f);
  move.Restart();
  // Checked before any further Step: Restart itself puts the start value back.
  EXPECT_EQ(transform.Position().x, 0);
  Steps(5);
  EXPECT_NEAR(transform.Position().x, 0.25f, 1e-5f);
}

TEST_F(TweenLifecycle, StaleHandlesNeverReachTheTweenThatReusesTheirSlot) {
  Transform& transform = Make().GetTransform();
  TweenHandle first = tweens.MoveX(transform, 1, 1);
  first.Kill();
  // The slot is given up during the frame after the kill, so the new tween can take it over.
  Step();  // releases the slot
  TweenHandle second = tweens.MoveY(transform, 1, 1);
  EXPECT_FALSE(first.IsValid());
  // Calls through a stale handle must do nothing; if they reached the slot's new owner, `second`
  // would be dead.
  first.Kill();
  first.SetEase(Ease::InBounce);
  EXPECT_TRUE(second.IsValid());
  EXPECT_FALSE(TweenHandle().IsValid());
}

TEST_F(TweenLifecycle, ValueTweensOfEveryType) {
  int money = 0;
  Color color{1, 1, 1, 0};
  Vec2 anchored{0, -3000};
  float fieldOfView = 46;
  tweens.To([&] { return money; }, [&](int v) { money = v; }, 250, 0.5f).SetEase(Ease::Linear);
  tweens.To([&] { return color; }, [&](Color c) { color = c; }, Color{0, 0, 0, 1}, 0.2f);
  tweens.To([&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2(0, -2201), 0.4f);
  tweens.To([&] { return fieldOfView; }, [&](float v) { fieldOfView = v; }, 55.0f, 0.3f);
  // 0.2 s is two fifths of the integer tween: 250 × 0.4 = 100.
  Steps(10);
  EXPECT_EQ(money, 100);
  // At 0.6 s all four tweens are past their ends, and each type must land exactly on its target
  // value.
  Steps(20);
  EXPECT_EQ(money, 250);
  EXPECT_EQ(color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(anchored, Vec2(0, -2201));
  EXPECT_EQ(fieldOfView, 55);
}

}  // namespace
}  // namespace sa
