/*
 * Tests sequences, which place tweens, intervals, callbacks and other sequences on one timeline
 * and drive them together. A test chains calls to build the timeline, advances frames, and
 * compares positions or a log of callbacks stamped with their frame. Only Run counts frames for
 * those stamps; Step and Steps advance time and leave the count alone, so tests that use them rely
 * on values, counters or unstamped entries instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

namespace sa {
namespace {

using testing::Near;

// Records what happened at which frame, so order and timing are checked together. Frames last
// 1/32 s, a binary fraction, so sums of frames hit the timeline's times exactly and an item due at
// frame n runs at frame n (with 0.02 s frames, 5 × 0.02 falls a rounding short of 0.1).
class SequenceTween : public testing::TweenFixture {
 protected:
  static constexpr float Tick = 1.0f / 32;
  /// `n` frames in seconds.
  static constexpr float T(int n) { return Tick * static_cast<float>(n); }
  void SetUp() override { time.SetFixedDeltaTime(Tick); }
  // Hides the fixture's version so that a bare count means frames of 1/32 s. Step is not covered
  // by this and must be given its length.
  void Steps(int count) { TweenFixture::Steps(count, Tick); }

  // The frame is read when the callback runs, not when it is made. Only the pointer to the name is
  // kept, so pass a string literal or other text that outlives the sequence.
  TweenCallback Mark(const char* name) {
    return [this, name] { log.push_back(std::string(name) + "@" + std::to_string(frame)); };
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Counted before the step, so callbacks in the first step are stamped 1.
      ++frame;
      Step(Tick);
    }
  }
  std::vector<std::string> log;
  int frame = 0;
};

TEST_F(SequenceTween, AppendedItemsRunOneAfterAnother) {
  Transform& transform = Make().GetTransform();
  SequenceHandle sequence = tweens.CreateSequence()
                                .Append(tweens.MoveX(transform, 1, T(8)).SetEase(Ease::Linear))
                                .Append(tweens.MoveX(transform, 2, T(8)).SetEase(Ease::Linear))
                                .AppendCallback(Mark("first"))
                                .AppendInterval(T(4))
                                .AppendCallback(Mark("second"))
                                .OnComplete(Mark("done"));
  // Callbacks take no time, so the length is 8 + 8 + 4 frames.
  EXPECT_EQ(sequence.Duration(), T(20));
  Run(4);
  EXPECT_EQ(transform.Position().x, 0.5f);
  Run(8);
  // Frame 12 is halfway through the second tween, which runs from 1 to 2.
  EXPECT_EQ(transform.Position().x, 1.5f);
  Run(10);
  EXPECT_EQ(transform.Position().x, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"first@16", "second@20", "done@20"}));
  // A finished sequence is released unless SetAutoKill(false) was called, so its handle no longer
  // resolves.
  EXPECT_FALSE(sequence.IsValid());
}

TEST_F(SequenceTween, AnAppendedTweenStartsFromWhereThePreviousOneLeftIt) {
  Transform& transform = Make().GetTransform();
  tweens.CreateSequence()
      .Append(tweens.Move(transform, {2, 0, 0}, T(3)))
      .Append(tweens.Move(transform, {0, 1, 0}, T(3)).SetRelative());
  Steps(7);
  // The relative offset is added to the position at the moment the second tween starts, (2, 0, 0).
  // Taken when the tween was created, it would have ended at (0, 1, 0).
  EXPECT_EQ(transform.Position(), Vec3(2, 1, 0));
}

TEST_F(SequenceTween, JoinRunsWithThePreviousItemAndInsertAtItsTime) {
  Transform& transform = Make().GetTransform();
  SequenceHandle sequence = tweens.CreateSequence()
                                .Append(tweens.MoveX(transform, 1, T(8)).SetEase(Ease::Linear))
                                .Join(tweens.MoveY(transform, 1, T(16)).SetEase(Ease::Linear))
                                .Insert(T(12), tweens.MoveZ(transform, 1, T(8)).SetEase(Ease::Linear))
                                .InsertCallback(T(4), Mark("inserted"));
  // Join starts together with the appended tween at 0, and Insert takes a time on the timeline.
  // The length is the latest end of the three: 8, 16 or 12 + 8 = 20.
  EXPECT_EQ(sequence.Duration(), T(20));
  Run(8);
  EXPECT_TRUE(Near(transform.Position(), {1, 0.5f, 0}, 1e-6f));
  Run(8);
  // At frame 16 the inserted tween has run 4 of its 8 frames.
  EXPECT_TRUE(Near(transform.Position(), {1, 1, 0.5f}, 1e-6f));
  EXPECT_EQ(log, std::vector<std::string>{"inserted@4"});
}

TEST_F(SequenceTween, PrependIntervalAndDelayPostponeEverything) {
  Transform& transform = Make().GetTransform();
  tweens.CreateSequence()
      .AppendCallback(Mark("start"))
      .Append(tweens.MoveX(transform, 1, T(8)))
      .PrependInterval(T(4))
      .SetDelay(T(4))
      .OnComplete(Mark("done"));
  Run(7);
  EXPECT_EQ(transform.Position().x, 0);
  Run(13);
  // The prepended interval shifts the items already added by 4 frames, and the delay holds the
  // whole timeline for 4 more. The callback therefore runs at 8 and the tween from 8 to 16.
  EXPECT_EQ(log, (std::vector<std::string>{"start@8", "done@16"}));
  EXPECT_EQ(transform.Position().x, 1);
}

TEST_F(SequenceTween, IntervalThenCallbackWaitsInGameTime) {
  // The game's delayed steps: a fresh sequence of an interval and a callback.
  tweens.CreateSequence().AppendInterval(T(4)).AppendCallback(Mark("step"));
  time.SetTimeScale(0);
  Run(20);
  EXPECT_TRUE(log.empty()) << "time scale 0 holds the wait";
  time.SetTimeScale(0.5f);
  // At half speed the wait of 4 frames takes 8. Seven frames cover only 3.5 of it, and the eighth,
  // frame 20 + 8 = 28, completes it.
  Run(7);
  EXPECT_TRUE(log.empty()) << "slow motion stretches it";
  Run(1);
  EXPECT_EQ(log, std::vector<std::string>{"step@28"});
}

TEST_F(SequenceTween, NestedSequencesKeepTheirOwnTimeline) {
  Transform& transform = Make().GetTransform();
  SequenceHandle inner = tweens.CreateSequence()
                             .AppendCallback(Mark("inner start"))
                             .Append(tweens.MoveX(transform, 1, T(4)).SetEase(Ease::Linear))
                             .AppendCallback(Mark("inner end"));
  tweens.CreateSequence()
      .AppendInterval(T(4))
      .Append(inner)
      .AppendCallback(Mark("outer end"))
      .OnComplete(Mark("done"));
  Run(5);
  EXPECT_EQ(transform.Position().x, 0.25f);
  Run(10);
  // The inner timeline begins at frame 4 of the outer one, so its own times 0 and 4 become 4 and
  // 8. Three callbacks fall due at frame 8, and they run from the inside out, with completion
  // last.
  EXPECT_EQ(log, (std::vector<std::string>{"inner start@4", "inner end@8", "outer end@8", "done@8"}));
  EXPECT_EQ(transform.Position().x, 1);
}

TEST_F(SequenceTween, NestedLoopsAndDelaysCountInTheChildsLength) {
  Transform& transform = Make().GetTransform();
  SequenceHandle sequence =
      tweens.CreateSequence()
          .Append(tweens.MoveX(transform, 1, T(4)).SetEase(Ease::Linear).SetLoops(2).SetDelay(T(2)))
          .AppendCallback(Mark("after"));
  // The delay counts once and the loops in full: 2 + 2 × 4 = 10.
  EXPECT_EQ(sequence.Duration(), T(10));
  Run(8);  // delay 2, then 6 of the two 4-frame loops
  EXPECT_EQ(transform.Position().x, 0.5f);
  Run(2);
  EXPECT_EQ(log, std::vector<std::string>{"after@10"});
}

TEST_F(SequenceTween, RestartLoopsReplayFromTheStartValues) {
  Transform& transform = Make().GetTransform();
  int starts = 0;
  int completions = 0;
  tweens.CreateSequence()
      .AppendCallback([&] { ++starts; })
      .Append(tweens.MoveX(transform, 1, T(8)).SetEase(Ease::Linear))
      .SetLoops(3)
      .OnComplete([&] { ++completions; });
  Steps(12);  // halfway through the second loop
  // The second loop starts again from 0, so 4 of 8 frames give 0.5; carrying on from the first
  // loop's end would give 1.5.
  EXPECT_EQ(transform.Position().x, 0.5f);
  EXPECT_EQ(starts, 2);
  Steps(20);
  EXPECT_EQ(starts, 3);
  // OnComplete belongs to the sequence as a whole and runs once after the last loop, while the
  // callback at the start of the timeline runs in each loop.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(transform.Position().x, 1);
}

TEST_F(SequenceTween, YoyoLoopsPlayTheTimelineBackwardsAndCrossCallbacksBothWays) {
  Transform& transform = Make().GetTransform();
  tweens.CreateSequence()
      .Append(tweens.MoveX(transform, 1, T(8)).SetEase(Ease::Linear))
      .InsertCallback(T(4), Mark("middle"))
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete(Mark("done"));
  Run(10);
  // Two frames into the way back: 1 - 2/8 = 0.75.
  EXPECT_EQ(transform.Position().x, 0.75f);
  Run(6);
  EXPECT_EQ(transform.Position().x, 0);
  // The way back starts at frame 8 and meets the callback's time after another 4 frames, hence 12.
  EXPECT_EQ(log, (std::vector<std::string>{"middle@4", "middle@12", "done@16"}));
}

TEST_F(SequenceTween, EndlessFootstepsRepeatAtTheirInterval) {
  int footsteps = 0;
  SequenceHandle walk =
      tweens.CreateSequence().AppendCallback([&] { ++footsteps; }).AppendInterval(T(10)).SetLoops(-1);
  Steps(30);  // steps at frames 0, 10, 20 and 30
  EXPECT_EQ(footsteps, 4);
  // Frame 39 is one short of the next footstep at 40.
  Steps(9);
  EXPECT_EQ(footsteps, 4);
  walk.Kill();
  Steps(50);
  EXPECT_EQ(footsteps, 4);
}

TEST_F(SequenceTween, KilledMidwayFiresNothingMoreEvenWithinTheSameStep) {
  // Declared before it is assigned because the callback captures it by reference and kills the
  // sequence through it. The variable must outlive the steps below.
  SequenceHandle sequence;
  sequence = tweens.CreateSequence()
                 .InsertCallback(T(4),
                                 [&] {
                                   log.push_back("first");
                                   sequence.Kill();
                                 })
                 .InsertCallback(T(8), Mark("second"))
                 .InsertCallback(T(12), Mark("third"))
                 .OnComplete(Mark("done"));
  Step(T(10));  // one long frame crosses the first two callbacks' times
  Steps(30);
  // The second callback's time lies within the same step of 10 frames, so its absence shows that
  // the kill takes effect between two callbacks and not just at the next frame.
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  EXPECT_FALSE(sequence.IsValid());
}

TEST_F(SequenceTween, CompleteJumpsToTheEndWithoutInnerCallbacks) {
  Transform& transform = Make().GetTransform();
  SequenceHandle sequence = tweens.CreateSequence()
                                .Append(tweens.MoveX(transform, 1, 1).OnComplete(Mark("inner")))
                                .AppendCallback(Mark("callback"))
                                .Append(tweens.MoveY(transform, 2, 1))
                                .OnComplete(Mark("done"));
  Step(Tick);
  sequence.Complete();
  // Complete also applies the end value of the second tween, whose turn had not come yet. Only the
  // sequence's own OnComplete is called, stamped 0 because Step does not count frames.
  EXPECT_EQ(transform.Position(), Vec3(1, 2, 0));
  EXPECT_EQ(log, std::vector<std::string>{"done@0"});
  EXPECT_FALSE(sequence.IsValid());
}

TEST_F(SequenceTween, NestedTweensAreDrivenOnlyByTheirSequence) {
  Transform& transform = Make().GetTransform();
  TweenHandle move = tweens.MoveX(transform, 1, T(8)).SetEase(Ease::Linear);
  SequenceHandle sequence = tweens.CreateSequence().AppendInterval(T(8)).Append(move);
  Steps(4);
  EXPECT_EQ(transform.Position().x, 0) << "waits for its place on the timeline";
  sequence.Pause();
  Steps(10);
  EXPECT_EQ(transform.Position().x, 0) << "pausing the sequence holds its tweens";
  sequence.Play();
  Steps(6);
  // Only unpaused frames count: 4 + 6 = 10, less the interval of 8, leaves 2 of 8 frames, or 0.25.
  EXPECT_EQ(transform.Position().x, 0.25f);
  EXPECT_TRUE(move.IsPlaying());
  sequence.Kill();
  EXPECT_FALSE(move.IsValid()) << "nested tweens die with their sequence";
}

TEST_F(SequenceTween, RestartRewindsChildrenToTheirStartValues) {
  Transform& transform = Make().GetTransform();
  SequenceHandle sequence = tweens.CreateSequence()
                                .Append(tweens.MoveX(transform, 4, T(8)).SetEase(Ease::Linear))
                                .SetAutoKill(false);
  Steps(10);
  // Without SetAutoKill(false) the sequence would be gone by now and could not be restarted.
  EXPECT_TRUE(sequence.IsComplete());
  sequence.Restart();
  // Restart puts the start value back at once, before another frame runs.
  EXPECT_EQ(transform.Position().x, 0);
  Steps(4);
  EXPECT_EQ(transform.Position().x, 2);
}

TEST_F(SequenceTween, ASequenceEaseShapesItsWholeTimeline) {
  Transform& transform = Make().GetTransform();
  tweens.CreateSequence()
      .Append(tweens.MoveX(transform, 1, T(8)).SetEase(Ease::Linear))
      .SetEase(Ease::InQuad);
  Steps(4);  // half the time, a quarter of the timeline
  // InQuad turns 0.5 into 0.25, and the linear tween inside passes that on unchanged.
  EXPECT_EQ(transform.Position().x, 0.25f);
}

TEST_F(SequenceTween, ATargetedSequenceDiesWithItsTargetAndIsKilledByIt) {
  GameObject& owner = Make("Owner");
  int fired = 0;
  SequenceHandle waits = tweens.CreateSequence().AppendInterval(T(4)).AppendCallback([&] { ++fired; });
  SequenceHandle killed = tweens.CreateSequence().AppendInterval(T(4)).AppendCallback([&] { ++fired; });
  waits.SetTarget(TweenTarget::Of(owner));
  killed.SetTarget(TweenTarget::Of(owner.GetTransform()));
  // One sequence targets the object and the other its Transform, and only the latter matches here.
  // The first is left to end when its object is destroyed, before its callback falls due at frame
  // 4.
  EXPECT_EQ(tweens.KillTarget(owner.GetTransform()), 1);
  world.Destroy(owner);
  Steps(10);
  EXPECT_FALSE(waits.IsValid());
  EXPECT_EQ(fired, 0);
}

TEST_F(SequenceTween, ADelayedTweenNestedAfterItWasListedIsReleasedOnceWhenItsSequenceDies) {
  // The tween is already on an update list (waiting out its delay) when a sequence takes it, and
  // the sequence dies before that list is next walked: its slot must be freed exactly once.
  Transform& transform = Make().GetTransform();
  TweenHandle waiting = tweens.MoveX(transform, 1, T(4)).SetDelay(T(8));
  Steps(1);
  SequenceHandle sequence = tweens.CreateSequence().Append(waiting);
  sequence.Kill();
  Steps(1);
  std::vector<TweenHandle> fresh;
  // New tweens are there to take up freed slots. Were one slot handed out twice, two handles would
  // share a tween, and the elapsed times or the count of 4 would come out wrong.
  for (int i = 0; i < 4; ++i) fresh.push_back(tweens.MoveY(transform, 1, T(8)).SetEase(Ease::Linear));
  Steps(4);
  for (const TweenHandle& handle : fresh) EXPECT_EQ(handle.Elapsed(), T(4)) << "each advanced once per frame";
  EXPECT_EQ(tweens.ActiveCount(), 4);
}

TEST_F(SequenceTween, ANestedSequenceStartsOverInEveryLoopOfItsParent) {
  int innerStarts = 0;
  SequenceHandle inner = tweens.CreateSequence().AppendCallback([&] { ++innerStarts; }).AppendInterval(T(2));
  tweens.CreateSequence().AppendInterval(T(1)).Append(inner).SetLoops(3);
  // Each loop lasts 1 + 2 = 3 frames, so three loops end at frame 9. The inner callback must
  // become due again in each of them, though the inner sequence has no loops of its own.
  Steps(10);
  EXPECT_EQ(innerStarts, 3);
}

}  // namespace
}  // namespace sa
