/*
 * Checks when tweens start, how long they play and what they leave behind: delays, speed-based
 * durations, relative ends, loops, long frames and forecasts of a move. Tests create a tween, step
 * the fixture's clock in frames of 0.02 s and look at both the transform and the handle. Start
 * values are read when a tween begins to play and not when it is created, and many of the expected
 * numbers rest on that. A handle stops being valid once its tween has completed, so what it tells
 * about progress has to be read before then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TweenFixture.h"

namespace sa {
namespace {

using testing::Near;

class TweenTiming : public testing::TweenFixture {};

// Values such as 0.1 and 12345.6 have no exact binary form, and the elastic, back and bounce eases
// leave the straight way, so an interpolated end could be off by a little. The exact comparison
// requires the end value itself to be written.
TEST_F(TweenTiming, DurationTweensLandExactlyOnTheirEnd) {
  struct Case {
    float duration;
    Ease ease;
    Vec3 end;
  };
  const Case cases[] = {
      {0.1f, Ease::OutQuad, {0.1f, 0.3f, -7.7f}},    {0.35f, Ease::Linear, {1e-3f, 12345.6f, 0.7f}},
      {1.0f, Ease::OutElastic, {-3.3f, 2.2f, 1.1f}}, {0.333f, Ease::InOutBack, {0.3f, 0.6f, 0.9f}},
      {0.27f, Ease::OutBounce, {5, 5, 5}},
  };
  for (const Case& c : cases) {
    Transform& transform = Make("Mover", {1, 2, 3}).GetTransform();
    // No case ends at -1, so a callback that never ran can't pass for one that saw the end.
    Vec3 atComplete{-1};
    int completions = 0;
    // The callback refers to variables of this loop pass, so the tween must complete within it.
    // The 60 steps below are 1.2 s, longer than the longest duration of 1 s.
    tweens.Move(transform, c.end, c.duration).SetEase(c.ease).OnComplete([&] {
      atComplete = transform.Position();
      ++completions;
    });
    Steps(60);
    EXPECT_EQ(transform.Position(), c.end) << ease::Name(c.ease);
    EXPECT_EQ(atComplete, c.end) << "OnComplete runs after the final value is applied";
    EXPECT_EQ(completions, 1);
  }
}

// OutQuad at half time is 1 - 0.5 × 0.5 = 0.75, where a linear tween would be at 0.5.
TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
  Transform& transform = Make().GetTransform();
  tweens.MoveX(transform, 1, 1);
  Steps(25);  // 0.5 s
  EXPECT_NEAR(transform.Position().x, 0.75f, 1e-4f);
}

// The delay of 0.1 s is five frames, and the object is moved to 5 after the third. Half of the way
// from 5 to 10 is 7.5; a start read at creation would give 5.
TEST_F(TweenTiming, DelayHoldsTheTweenAndStartValuesAreReadAfterIt) {
  Transform& transform = Make().GetTransform();
  TweenHandle move = tweens.MoveX(transform, 10, 1).SetEase(Ease::Linear).SetDelay(0.1f);
  Steps(3);
  EXPECT_EQ(transform.Position().x, 0);
  // Time spent in the delay doesn't count as elapsed play time.
  EXPECT_EQ(move.Elapsed(), 0);
  transform.SetPosition({5, 0, 0});  // moved by someone else during the delay
  Steps(2);                          // the delay ends exactly here
  Steps(25);                         // half of the tween
  EXPECT_NEAR(transform.Position().x, 7.5f, 1e-3f) << "starts from where the object was when the delay ended";
  Steps(30);
  EXPECT_EQ(transform.Position().x, 10);
}

// The delay ends in the middle of the second frame, and the rest of that frame must be played.
// Dropping it would start such a tween up to a frame late.
TEST_F(TweenTiming, DelayOverflowCountsAsPlayTime) {
  Transform& transform = Make().GetTransform();
  TweenHandle move = tweens.MoveX(transform, 1, 1).SetEase(Ease::Linear).SetDelay(0.03f);
  Steps(2);  // 0.04 s: 0.01 s past the delay
  EXPECT_NEAR(move.Elapsed(), 0.01f, 1e-5f);
}

// With SetSpeedBased the number 4 is units per second and not a duration, so 6 units take 1.5 s.
// The distance is known only once the first update has read the start position, and until then the
// duration reads 0.
TEST_F(TweenTiming, SpeedBasedDurationIsDistanceOverSpeedFixedAtTheStart) {
  Transform& transform = Make().GetTransform();
  TweenHandle move = tweens.Move(transform, {6, 0, 0}, 4).SetSpeedBased().SetEase(Ease::Linear);
  EXPECT_EQ(move.Duration(), 0) << "unknown until the start values are read";
  Step();
  EXPECT_FLOAT_EQ(move.Duration(), 1.5f);
  Steps(72);  // 1.46 s
  EXPECT_TRUE(move.IsPlaying());
  // In all 76 steps have run, just past the 1.5 s, and the completed tween has given up its
  // handle.
  Steps(3);  // 1.52 s
  EXPECT_FALSE(move.IsValid());
  EXPECT_EQ(transform.Position(), Vec3(6, 0, 0));
}

// The object is moved to 6 while the delay runs, which leaves 4 units at speed 2, so 2 s. Measured
// from where it stood at creation it would be 5 s.
TEST_F(TweenTiming, SpeedBasedDistanceIsMeasuredFromThePositionAtTheEndOfTheDelay) {
  Transform& transform = Make().GetTransform();
  TweenHandle move = tweens.MoveX(transform, 10, 2).SetSpeedBased().SetDelay(0.1f);
  Steps(2);
  transform.SetPosition({6, 0, 0});
  Steps(4);
  EXPECT_FLOAT_EQ(move.Duration(), 2.0f);
}

TEST_F(TweenTiming, RelativeEndIsAddedToTheStartValue) {
  Transform& transform = Make("Relative", {2, 1, 0}).GetTransform();
  tweens.Move(transform, {1, 0, -1}, 0.2f).SetRelative();
  tweens.Rotate(transform, {0, 90, 0}, 0.2f).SetRelative();
  float value = 10;
  // The getter is asked for the start value and the setter gets each new one, so a plain float can
  // be tweened: 10 plus the relative -4 ends at 6.
  tweens.To([&] { return value; }, [&](float v) { value = v; }, -4.0f, 0.2f).SetRelative();
  // Set after the tween was created but before its first update, so the 90 degrees are added to 30
  // and the yaw ends at 120.
  transform.SetEulerAngles({0, 30, 0});
  Steps(11);
  EXPECT_EQ(transform.Position(), Vec3(3, 1, -1));
  EXPECT_NEAR(transform.EulerAngles().y, 120, 1e-3f);
  EXPECT_EQ(value, 6);
}

TEST_F(TweenTiming, PerAxisTweensLeaveTheOtherAxesToOthers) {
  struct Case {
    const char* name;
    TweenHandle (TweenEngine::*create)(Transform&, float, float);
    int axis;
    bool scale;
  };
  const Case cases[] = {
      {"MoveX", &TweenEngine::MoveX, 0, false},           {"MoveY", &TweenEngine::MoveY, 1, false},
      {"MoveZ", &TweenEngine::MoveZ, 2, false},           {"LocalMoveX", &TweenEngine::LocalMoveX, 0, false},
      {"LocalMoveY", &TweenEngine::LocalMoveY, 1, false}, {"LocalMoveZ", &TweenEngine::LocalMoveZ, 2, false},
      {"ScaleX", &TweenEngine::ScaleX, 0, true},          {"ScaleY", &TweenEngine::ScaleY, 1, true},
      {"ScaleZ", &TweenEngine::ScaleZ, 2, true},
  };
  for (const Case& c : cases) {
    Transform& transform = Make(c.name).GetTransform();
    (tweens.*c.create)(transform, 5, 0.4f);
    // Another mover changes the remaining axes meanwhile; the axis tween must not undo that.
    Vec3 other(2, 3, 4);
    // The whole-vector mover targets the tweened axis at its resting value, 1 for a scale and 0
    // for a position, so the final 5 can only come from the axis tween.
    other[c.axis] = c.scale ? 1.0f : 0.0f;
    if (c.scale)
      tweens.Scale(transform, other, 0.2f).SetEase(Ease::Linear);
    else
      tweens.Move(transform, other, 0.2f).SetEase(Ease::Linear);
    Steps(25);
    Vec3 expected = other;
    expected[c.axis] = 5;
    EXPECT_TRUE(Near(c.scale ? transform.LocalScale() : transform.Position(), expected)) << c.name;
  }
}

TEST_F(TweenTiming, ZeroDurationCompletesOnItsFirstUpdate) {
  Transform& transform = Make().GetTransform();
  int completions = 0;
  TweenHandle move = tweens.Move(transform, {1, 2, 3}, 0).OnComplete([&] { ++completions; });
  // Even with no duration nothing is written at creation; the value and the callback wait for the
  // first step.
  EXPECT_EQ(transform.Position(), Vec3(0));
  Step();
  EXPECT_EQ(transform.Position(), Vec3(1, 2, 3));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(move.IsValid());
}

// Restart begins each loop at 0, Yoyo plays every second loop backwards, and Incremental starts
// where the last loop ended. A Yoyo therefore ends at 0 after an even number of loops and at 1
// after an odd one, while three Incremental loops end at 3.
TEST_F(TweenTiming, LoopsRepeatAsTheirTypeSays) {
  struct Case {
    int loops;
    LoopType type;
    float atHalfSecond, atOneAndAHalf, atTwoAndAHalf, atEnd;
    float length;  // seconds until complete
  };
  // x from 0 to 1 in 1 s, linear.
  const Case cases[] = {
      {3, LoopType::Restart, 0.5f, 0.5f, 0.5f, 1, 3}, {2, LoopType::Yoyo, 0.5f, 0.5f, 0, 0, 2},
      {3, LoopType::Yoyo, 0.5f, 0.5f, 0.5f, 1, 3},    {3, LoopType::Incremental, 0.5f, 1.5f, 2.5f, 3, 3},
      {4, LoopType::Yoyo, 0.5f, 0.5f, 0.5f, 0, 4},
  };
  for (const Case& c : cases) {
    // The object's world ends with this pass but the engine goes on to the next, so the tween has
    // to run to its end before the pass is over.
    World caseWorld;
    GameObject& object = caseWorld.CreateObject("Looper");
    Transform& transform = object.GetTransform();
    int completions = 0;
    TweenHandle move =
        tweens.MoveX(transform, 1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
          ++completions;
        });
    std::vector<float> samples;
    int loopsAtOneAndAHalf = 0;
    // Steps until the play time reaches each sample point, with a small margin because the summed
    // frame times are rounded. Checking that the handle is valid ends the wait for a tween that
    // completes first: two loops are over at 2 s and would never reach 2.5 s.
    for (float at : {0.5f, 1.5f, 2.5f}) {
      while (move.IsValid() && move.Elapsed() + 1e-4f < at) Step();
      samples.push_back(transform.Position().x);
      if (at == 1.5f) loopsAtOneAndAHalf = move.CompletedLoops();
    }
    // Runs the full length once more on top of the time already played. The two extra frames make
    // up for the cast, which cuts off a fraction.
    Steps(static_cast<int>(c.length / Frame) + 2);
    const std::string label = std::to_string(c.loops) + " loops of type " + std::to_string(int(c.type));
    EXPECT_NEAR(samples[0], c.atHalfSecond, 1e-3f) << label;
    EXPECT_NEAR(samples[1], c.atOneAndAHalf, 1e-3f) << label;
    // A case of two loops has already ended at the third sample time, so there is nothing to
    // compare.
    if (c.length > 2.5f) {
      EXPECT_NEAR(samples[2], c.atTwoAndAHalf, 1e-3f) << label;
    }
    EXPECT_EQ(loopsAtOneAndAHalf, 1) << label;
    EXPECT_EQ(transform.Position().x, c.atEnd) << label;
    EXPECT_EQ(completions, 1) << label;
    EXPECT_FALSE(move.IsValid()) << label;
  }
}

// Mirrored time puts the backward loop at InQuad(0.5) = 0.25. Easing the way back as a fresh move
// from 1 to 0 would give 1 - 0.25 = 0.75 instead.
TEST_F(TweenTiming, YoyoPlaysTheEaseBackwardsInTime) {
  Transform& transform = Make().GetTransform();
  tweens.MoveX(transform, 1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  Steps(75);  // 0.5 s into the backward loop: mirrored time, so InQuad(0.5) again
  EXPECT_NEAR(transform.Position().x, 0.25f, 1e-3f);
}

TEST_F(TweenTiming, EndlessLoopsNeverComplete) {
  Transform& transform = Make().GetTransform();
  int completions = 0;
  TweenHandle move =
      tweens.MoveX(transform, 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completions; });
  Steps(530);  // 10.6 s: 21 loops and a fifth
  EXPECT_TRUE(move.IsPlaying());
  EXPECT_EQ(move.CompletedLoops(), 21);
  EXPECT_NEAR(transform.Position().x, 0.2f, 1e-3f);
  EXPECT_EQ(completions, 0);
}

// A frame of 0.12 s holds 2.4 loops of 0.05 s: two are counted and the remaining 0.4 goes into the
// third, which places x at 2.4. The next frame has more time than the remaining loops need, and x
// must stop at 5 and not run on with the surplus.
TEST_F(TweenTiming, LongFramesCrossSeveralLoopsAtOnce) {
  Transform& transform = Make().GetTransform();
  TweenHandle move =
      tweens.MoveX(transform, 1, 0.05f).SetEase(Ease::Linear).SetLoops(5, LoopType::Incremental);
  Step(0.12f);
  EXPECT_EQ(move.CompletedLoops(), 2);
  EXPECT_NEAR(transform.Position().x, 2.4f, 1e-3f);
  Step(0.2f);
  EXPECT_FALSE(move.IsValid());
  EXPECT_EQ(transform.Position().x, 5);
}

// Whoever leads a moving object asks its move where it will be; the answer must be what the
// engine then writes, at every phase of the move.
TEST_F(TweenTiming, MoveValueAfterForetellsWhatTheMoveWrites) {
  // The forecast is asked after stepsBeforeAsking frames for the time stepsAhead frames later.
  // Those frames are then really played and the two positions compared.
  struct Case {
    const char* name;
    std::function<TweenHandle(Transform&)> make;
    int stepsBeforeAsking;
    int stepsAhead;
  };
  const Vec3 end{6, -2, 4};
  // Each case puts the asking or the answer in a different phase. The one in its delay asks at 0.1
  // s for 0.6 s, of which 0.3 s is delay and 0.3 s play; the one past its end asks at 0.2 s for 1
  // s, twice as long as the move lasts.
  const Case cases[] = {
      {"linear, not started", [&](Transform& t) { return tweens.Move(t, end, 1).SetEase(Ease::Linear); }, 0,
       20},
      {"out-quad, half way", [&](Transform& t) { return tweens.Move(t, end, 1); }, 25, 10},
      {"in-out-back", [&](Transform& t) { return tweens.Move(t, end, 1).SetEase(Ease::InOutBack); }, 5, 30},
      {"past its end", [&](Transform& t) { return tweens.Move(t, end, 0.5f).SetEase(Ease::Linear); }, 10, 40},
      {"in its delay",
       [&](Transform& t) { return tweens.Move(t, end, 1).SetEase(Ease::Linear).SetDelay(0.3f); }, 5, 25},
      {"speed-based, not started",
       [&](Transform& t) { return tweens.Move(t, end, 4).SetSpeedBased().SetEase(Ease::Linear); }, 0, 30},
      {"relative", [&](Transform& t) { return tweens.Move(t, end, 1).SetRelative().SetEase(Ease::Linear); },
       0, 15},
      {"endless yoyo, back again",
       [&](Transform& t) {
         // 7 + 33 frames are 0.8 s, two loops of 0.4 s, so the answer is the start position again.
         return tweens.Move(t, end, 0.4f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
       },
       7, 33},
      {"two restarts, then done",
       [&](Transform& t) { return tweens.Move(t, end, 0.3f).SetEase(Ease::Linear).SetLoops(2); }, 3, 50},
      {"incremental",
       [&](Transform& t) {
         // 4 + 25 frames are 0.58 s, which falls into the second loop, so the first loop's whole
         // offset has to be included.
         return tweens.Move(t, end, 0.3f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
       },
       4, 25},
      {"one axis", [&](Transform& t) { return tweens.MoveX(t, 9, 1).SetEase(Ease::OutCubic); }, 3, 20},
      {"local, under a moved parent",
       [&](Transform& t) { return tweens.LocalMove(t, end, 1).SetEase(Ease::Linear); }, 10, 20},
  };
  for (const Case& c : cases) {
    // A parent away from the origin makes local and world positions differ, so an answer given in
    // the wrong space is noticed.
    GameObject& parent = Make("Holder", {10, 0, -3});
    GameObject& object = Make("Mover", {1, 2, 3});
    object.SetParent(&parent, true);
    Transform& transform = object.GetTransform();
    const TweenHandle move = c.make(transform);
    Steps(c.stepsBeforeAsking);
    // The word "local" in a case's name decides which position is compared, so the name of a
    // local-space case must contain it and that of a world-space case must not.
    const bool local = std::string(c.name).find("local") != std::string::npos;
    const std::optional<Vec3> foretold = move.MoveValueAfter(static_cast<float>(c.stepsAhead) * Frame);
    // The answer is dereferenced below, so an empty one ends the test here.
    ASSERT_TRUE(foretold.has_value()) << c.name;
    Steps(c.stepsAhead);
    const Vec3 actual = local ? transform.LocalPosition() : transform.Position();
    EXPECT_TRUE(Near(*foretold, actual, 1e-3f))
        << c.name << ": foretold " << foretold->x << ", " << foretold->y << ", " << foretold->z << "; was "
        << actual.x << ", " << actual.y << ", " << actual.z;
    // The endless case never completes by itself and would keep running during the cases after it.
    tweens.KillAll();
  }
}

// An empty answer means the handle has no move to foretell: it was never attached to a tween, it
// drives something other than a position, or its tween is gone.
TEST_F(TweenTiming, MoveValueAfterAnswersOnlyForStraightMoves) {
  Transform& transform = Make().GetTransform();
  EXPECT_FALSE(TweenHandle().MoveValueAfter(1).has_value()) << "a default handle";
  const TweenHandle spin = tweens.Rotate(transform, {0, 90, 0}, 1);
  EXPECT_FALSE(spin.MoveValueAfter(0.5f).has_value()) << "a rotation is not a move";
  const TweenHandle done = tweens.Move(transform, {1, 0, 0}, 0.1f);
  Steps(10);
  EXPECT_FALSE(done.MoveValueAfter(0.5f).has_value()) << "a completed, auto-killed move";
  const TweenHandle held = tweens.Move(transform, {5, 0, 0}, 1).SetEase(Ease::Linear);
  Steps(10);
  held.Pause();
  const Vec3 now = transform.Position();
  // Paused 0.2 s into the way from 1 to 5, the object stands at x = 1.8 and must be foretold
  // there. An empty answer turns into (-1, -1, -1), which fails the comparison.
  EXPECT_EQ(held.MoveValueAfter(0.5f).value_or(Vec3(-1)), now) << "a paused move stays where it is";
}

}  // namespace
}  // namespace sa
