/*
 * Drives rotation, look-at, scale, punch, shake and jump tweens on a Transform and compares the
 * result with angles and positions worked out by hand. A test makes its objects in the fixture's
 * world, starts tweens on the fixture's engine and steps frames of 0.02 s, so 50 steps are one
 * second. Checks placed between two Steps calls see the tween at a known time, and a linear ease
 * makes the share of time played equal the share of the way. Several tests step a frame or two
 * past the end, which absorbs rounding in the summed frame times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "TweenFixture.h"

namespace sa {
namespace {

using testing::AngleBetween;
using testing::Near;

class TransformTween : public testing::TweenFixture {};

// From yaw 350 to yaw 10 the short way is 20 degrees through 0, the long way 340 degrees through
// 180. The test follows the yaw in every frame, because both ways end at the same rotation.
TEST_F(TransformTween, RotationToAnEulerTargetTakesTheShortestWay) {
  Transform& transform = Make().GetTransform();
  transform.SetEulerAngles({0, 350, 0});
  tweens.Rotate(transform, {0, 10, 0}, 1).SetEase(Ease::Linear);
  float farthestFromZero = 0;
  for (int frame = 0; frame < 50; ++frame) {
    Step();
    // The signed difference from 0 reads yaw 350 as -10, so the distance stays at 10 or less on
    // the short way. The raw yaw would jump from near 360 to 0 on crossing.
    farthestFromZero = std::max(farthestFromZero, std::abs(math::DeltaAngle(0, transform.EulerAngles().y)));
    // Frame 24 is the 25th step, 0.5 s into the tween.
    if (frame == 24) {
      EXPECT_NEAR(math::DeltaAngle(0, transform.EulerAngles().y), 0, 0.05f) << "halfway is yaw 0";
    }
  }
  EXPECT_LE(farthestFromZero, 10.01f) << "went through 180 instead of 0";
  EXPECT_NEAR(transform.EulerAngles().y, 10, 1e-3f);
}

// The local yaw goes from 300 to 20, which is 80 degrees forward through 360, so half of it gives
// 340. The other way round would be at 160 by then.
TEST_F(TransformTween, QuaternionTargetAndLocalRotationTakeTheShortestWay) {
  GameObject& parent = Make("Parent");
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  GameObject& child = world.CreateObject("Child", &parent);
  Transform& transform = child.GetTransform();
  transform.SetLocalEulerAngles({0, 300, 0});
  tweens.LocalRotateQuaternion(transform, math::FromEuler({0, 20, 0}), 1).SetEase(Ease::Linear);
  Steps(25);
  EXPECT_NEAR(transform.LocalEulerAngles().y, 340, 0.05f) << "halfway from 300 to 20 is 340";
  Steps(25);
  // Compares by angle and not by component, since a quaternion and its negative are the same
  // rotation and the tween may end on either.
  EXPECT_LT(AngleBetween(transform.LocalRotation(), math::FromEuler({0, 20, 0})), 1e-2f);
  // The world yaw is the parent's 90 plus the child's 20.
  EXPECT_NEAR(transform.EulerAngles().y, 110, 1e-2f) << "the parent's turn adds on top";
}

// A target of 720 degrees is the same rotation as 0, so a shortest-way tween would stand still.
// This mode has to interpolate the angles themselves: 0.26 of 720 is 187.2.
TEST_F(TransformTween, FastBeyond360SpinsThroughEveryAngle) {
  Transform& transform = Make().GetTransform();
  tweens.Rotate(transform, {0, 720, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Steps(13);  // 0.26 s: 187.2 degrees of the two turns
  EXPECT_NEAR(transform.EulerAngles().y, 187.2f, 0.05f);
  Steps(37);
  // Two whole turns end at the identity, which this constructor takes with w first.
  EXPECT_LT(AngleBetween(transform.Rotation(), Quat(1, 0, 0, 0)), 1e-2f);
}

TEST_F(TransformTween, LocalAxisAddTurnsAboutTheObjectsOwnAxes) {
  // Yawed 90 degrees, the object's right axis is world -z. A pitch added about its own right axis
  // tips its forward (world +x) down; the same angles about the world's x axis leave it alone.
  struct Case {
    RotateMode mode;
    Vec3 forward;
  };
  // Both cases start from the same yaw and add the same 90 degrees about x, so only the mode can
  // account for the different forward directions.
  const Case cases[] = {{RotateMode::LocalAxisAdd, {0, -1, 0}}, {RotateMode::WorldAxisAdd, {1, 0, 0}}};
  for (const Case& c : cases) {
    Transform& transform = Make().GetTransform();
    transform.SetEulerAngles({0, 90, 0});
    tweens.Rotate(transform, {90, 0, 0}, 0.3f, c.mode).SetEase(Ease::Linear);
    // 16 steps are 0.32 s, just past the 0.3 s the tween lasts.
    Steps(16);
    EXPECT_TRUE(Near(transform.Forward(), c.forward, 1e-4f)) << int(c.mode);
  }
}

TEST_F(TransformTween, LocalAxisAddOfAFullTurnSpinsAndComesBack) {
  // A Fast rotation to +360 would not move at all; adding 360 about the own x axis spins through 180.
  Transform& transform = Make().GetTransform();
  transform.SetEulerAngles({0, 30, 0});
  const Quat start = transform.Rotation();
  // The endless loops keep the tween alive at the 0.4 s mark, where the last check falls on the
  // border between two loops. The end of one turn and the start of the next are the same rotation,
  // so it holds on either side.
  tweens.LocalRotate(transform, {360, 0, 0}, 0.4f, RotateMode::LocalAxisAdd)
      .SetEase(Ease::Linear)
      .SetLoops(-1);
  Steps(10);  // half a turn
  // AngleBetween gives at most 180, so a lower bound just under that is enough to pin the half
  // turn.
  EXPECT_GT(AngleBetween(transform.Rotation(), start), 179.9f);
  Steps(10);  // one full turn
  EXPECT_LT(AngleBetween(transform.Rotation(), start), 0.05f);
}

// The point lies 10 units along world x from the looker at the same height, so only the offset
// (10, 0, 0) counts, not the point's own coordinates. The turn goes from forward +z to forward +x,
// and half of those 90 degrees points along the diagonal (1, 0, 1).
TEST_F(TransformTween, LookAtTurnsToFaceThePoint) {
  Transform& transform = Make("Looker", {1, 0, 1}).GetTransform();
  tweens.LookAt(transform, {11, 0, 1}, 0.4f).SetEase(Ease::Linear);
  Steps(10);
  const Vec3 halfway = glm::normalize(Vec3(1, 0, 1));
  EXPECT_TRUE(Near(transform.Forward(), halfway, 1e-4f));
  Steps(10);
  EXPECT_TRUE(Near(transform.Forward(), {1, 0, 0}, 1e-5f));
}

// The comparisons are exact: at its end a tween has to leave the given scale itself and not a
// rounded interpolation. The single number of the uniform form applies to all three axes.
TEST_F(TransformTween, ScaleWholeAndUniform) {
  Transform& whole = Make().GetTransform();
  Transform& uniform = Make().GetTransform();
  tweens.Scale(whole, {1, 2, 3}, 0.2f);
  tweens.Scale(uniform, 0.5f, 0.2f);
  Steps(10);
  EXPECT_EQ(whole.LocalScale(), Vec3(1, 2, 3));
  EXPECT_EQ(uniform.LocalScale(), Vec3(0.5f));
}

// Elasticity decides whether the swings pass back beyond the start: with 1 the offset goes below
// -0.5, with 0 it stays on the punch's side. In both cases the object must be back at exactly x =
// 2 after the 50 frames.
TEST_F(TransformTween, PunchSwingsOutDecaysAndEndsWhereItStarted) {
  struct Case {
    float elasticity;
    bool crossesBack;
  };
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    Transform& transform = Make("Punched", {2, 0, 0}).GetTransform();
    tweens.PunchPosition(transform, {1, 0, 0}, 1, {.vibrato = 10, .elasticity = c.elasticity})
        .SetEase(Ease::Linear);
    // All three start at 0, the offset at rest. With no swing back, lowest therefore keeps its 0
    // and passes the check for zero or more.
    float highest = 0, lowest = 0, lateHighest = 0;
    for (int frame = 1; frame <= 50; ++frame) {
      Step();
      const float offset = transform.LocalPosition().x - 2;
      highest = std::max(highest, offset);
      lowest = std::min(lowest, offset);
      // Only the last fifth of the second counts here, which tells a decaying swing from one that
      // keeps its height until it stops.
      if (frame > 40) lateHighest = std::max(lateHighest, offset);
    }
    EXPECT_GT(highest, 0.85f) << "the first swing nearly reaches the punch";
    EXPECT_LT(lateHighest, 0.25f) << "and it dies down";
    if (c.crossesBack) {
      EXPECT_LT(lowest, -0.5f);
    } else {
      EXPECT_GE(lowest, 0.0f);
    }
    EXPECT_EQ(transform.LocalPosition(), Vec3(2, 0, 0));
  }
}

TEST_F(TransformTween, PunchRotationReturnsToTheStartRotation) {
  Transform& transform = Make().GetTransform();
  transform.SetEulerAngles({0, 45, 0});
  const Quat start = transform.LocalRotation();
  tweens.PunchRotation(transform, {0, 0, 30}, 0.5f);
  // After 0.1 s of the 0.5 s the rotation must be visibly off its start; without this check a
  // tween that does nothing would pass the exact comparison at the end.
  Steps(5);
  EXPECT_GT(AngleBetween(transform.LocalRotation(), start), 5);
  Steps(25);
  EXPECT_EQ(transform.LocalRotation(), start);
}

// The strength is a limit per axis, not for the length of the offset, so x and y are checked apart
// and an axis with strength 0 must not move at all.
TEST_F(TransformTween, ShakeStaysWithinItsStrengthOnItsAxesAndSettles) {
  Transform& transform = Make("Shaken", {0, 5, 0}).GetTransform();
  tweens.ShakePosition(transform, 1, {0.5f, 0.2f, 0}, {.vibrato = 20});
  float moved = 0;
  // 49 frames are 0.98 s, so the limits are checked while the shake still runs. The two steps
  // after the loop carry it past 1 s.
  for (int frame = 0; frame < 49; ++frame) {
    Step();
    const Vec3 offset = transform.LocalPosition() - Vec3(0, 5, 0);
    EXPECT_LE(std::abs(offset.x), 0.5f + 1e-5f);
    EXPECT_LE(std::abs(offset.y), 0.2f + 1e-5f);
    EXPECT_EQ(offset.z, 0) << "no strength on z";
    moved = std::max(moved, glm::length(offset));
  }
  // Guards against a shake that stays within its limits by never moving.
  EXPECT_GT(moved, 0.1f);
  Steps(2);
  EXPECT_EQ(transform.LocalPosition(), Vec3(0, 5, 0));
}

// The jumps share the duration evenly. One jump in 1 s peaks at 0.5 s; two take 0.5 s each, so the
// first peaks at 0.25 s and touches down at 0.5 s, which is frame 20 of 0.025 s.
TEST_F(TransformTween, JumpArcsToItsHeightAndLandsOnTheEnd) {
  struct Case {
    int jumps;
    float peakTime;
  };
  for (const Case c : {Case{1, 0.5f}, Case{2, 0.25f}}) {
    Transform& transform = Make().GetTransform();
    tweens.Jump(transform, {4, 0, 0}, 2, c.jumps, 1).SetEase(Ease::Linear);
    float highest = 0;
    float heightAtPeak = 0;
    // With the default 0.02 s a frame would end at 0.24 s and the next at 0.26 s, missing the peak
    // at 0.25 s.
    constexpr float frame40 = 0.025f;  // frames that land on the quarter seconds
    for (int frame = 1; frame <= 44; ++frame) {
      Step(frame40);
      highest = std::max(highest, transform.Position().y);
      // The product of frame and step is rounded, so the peak's frame is found with a tolerance
      // far smaller than one frame.
      if (std::abs(frame * frame40 - c.peakTime) < 1e-4f) heightAtPeak = transform.Position().y;
      if (c.jumps == 2 && frame == 20) {
        EXPECT_NEAR(transform.Position().y, 0, 1e-3f) << "touches down between";
      }
    }
    EXPECT_NEAR(heightAtPeak, 2, 1e-3f);
    EXPECT_LE(highest, 2 + 1e-4f);
    EXPECT_EQ(transform.Position(), Vec3(4, 0, 0));
  }
}

// At 0.5 s the eased share of the way is 0.25, yet the arc must stand at its full height of 1. If
// the arc followed the ease too, it would only be a quarter through and below its peak.
TEST_F(TransformTween, JumpEasesTheGroundTrackButNotTheArcs) {
  Transform& transform = Make().GetTransform();
  tweens.Jump(transform, {4, 2, 0}, 1, 1, 1).SetEase(Ease::InQuad);
  Steps(25);
  EXPECT_NEAR(transform.Position().x, 1, 1e-3f);         // 4 × InQuad(0.5)
  EXPECT_NEAR(transform.Position().y, 0.5f + 1, 1e-3f);  // eased base height plus the arc's peak
}

TEST_F(TransformTween, EveryPunchAndShakeEndsExactlyWhereItStarted) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below can't capture and are handed the engine and
    // the transform instead.
    TweenHandle (*start)(TweenEngine&, Transform&);
  };
  const Case cases[] = {
      {"PunchPosition",
       [](TweenEngine& e, Transform& t) {
         return e.PunchPosition(t, {0, 1, 0}, 0.3f);
       }},
      {"PunchRotation",
       [](TweenEngine& e, Transform& t) {
         return e.PunchRotation(t, {0, 0, 20}, 0.3f);
       }},
      {"PunchScale",
       [](TweenEngine& e, Transform& t) {
         return e.PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.3f);
       }},
      {"ShakePosition",
       [](TweenEngine& e, Transform& t) {
         return e.ShakePosition(t, 0.3f, {1, 1, 1});
       }},
      {"ShakeRotation",
       [](TweenEngine& e, Transform& t) {
         return e.ShakeRotation(t, 0.3f, {0, 0, 15});
       }},
  };
  for (const Case& c : cases) {
    // Position, rotation and scale all start away from their defaults, so a tween that ends at
    // zero, identity or one instead of at its start value is noticed.
    Transform& transform = Make(c.name, {1, 2, 3}).GetTransform();
    transform.SetLocalEulerAngles({10, 20, 30});
    transform.SetLocalScale({2, 2, 2});
    const Vec3 position = transform.LocalPosition();
    const Quat rotation = transform.LocalRotation();
    c.start(tweens, transform);
    Steps(5);
    // Each case changes just one of the three, so a difference in any of them counts as movement.
    const bool moved = transform.LocalPosition() != position || transform.LocalRotation() != rotation ||
                       transform.LocalScale() != Vec3(2, 2, 2);
    EXPECT_TRUE(moved) << c.name;
    // 16 steps in all are 0.32 s, past the 0.3 s of every case.
    Steps(11);
    EXPECT_EQ(transform.LocalPosition(), position) << c.name;
    EXPECT_LT(AngleBetween(transform.LocalRotation(), rotation), 1e-3f) << c.name;
    EXPECT_EQ(transform.LocalScale(), Vec3(2, 2, 2)) << c.name;
  }
}

// Halfway through the child is at local (1, 1, 0): half the way along x and at the peak of its
// arc. The parent at height 10 lifts that to world (1, 11, 0), while the end is compared in local
// space.
TEST_F(TransformTween, LocalJumpMovesInTheParentsSpace) {
  GameObject& parent = Make("Ledge", {0, 10, 0});
  Transform& child = world.CreateObject("Hopper", &parent).GetTransform();
  tweens.LocalJump(child, {2, 0, 0}, 1, 1, 0.4f).SetEase(Ease::Linear);
  Steps(10);
  EXPECT_TRUE(Near(child.Position(), {1, 11, 0}, 1e-3f));
  Steps(11);
  EXPECT_EQ(child.LocalPosition(), Vec3(2, 0, 0));
}

// Each loop starts where the one before ended, so three loops of 90 degrees finish at 270.
// Starting over would give 45 at the first check and 90 at the end.
TEST_F(TransformTween, IncrementalRotationLoopsKeepTurning) {
  Transform& transform = Make().GetTransform();
  tweens.Rotate(transform, {0, 90, 0}, 0.2f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  Steps(15);  // halfway through the second loop: 90 + 45
  EXPECT_NEAR(transform.EulerAngles().y, 135, 0.05f);
  Steps(16);
  EXPECT_NEAR(transform.EulerAngles().y, 270, 0.05f);
}

// Both turns are created while the yaw is still 30. If the second read its start then, it would
// end at 30 + 7 = 37; read after the delay, it starts from -7 and ends at 0.
TEST_F(TransformTween, ADelayedAxisAddStartsFromTheRotationAtTheEndOfItsDelay) {
  // A car drives in at a yaw of 30, swings 7 degrees past straight in 1.2 s, and a second turn,
  // delayed 1.3 s, settles it at 0 by 1.5 s: the second turn adds to where the first left it.
  Transform& car = Make("Car").GetTransform();
  car.SetLocalEulerAngles({0, 30, 0});
  tweens.LocalRotate(car, {0, -37, 0}, 1.2f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  tweens.LocalRotate(car, {0, 7, 0}, 0.2f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear).SetDelay(1.3f);
  Steps(61);  // just past 1.2 s
  EXPECT_NEAR(math::DeltaAngle(0, car.LocalEulerAngles().y), -7, 0.05f);
  Steps(16);  // just past 1.5 s
  EXPECT_NEAR(math::DeltaAngle(0, car.LocalEulerAngles().y), 0, 0.05f);
}

}  // namespace
}  // namespace sa
