/*
 * Tests the noise generator alone and then the shake it adds to virtual cameras. The generator
 * must be bounded, smooth and repeatable for a seed. The camera tests step the rig and compare
 * each camera's computed State() with its untouched transform, so the difference is the shake
 * itself. Several cameras are compared side by side in one world, which relies on the brain
 * refreshing the state of cameras that are not live as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "CameraWorld.h"
#include "platform/vcam/ValueNoise.h"

namespace sa {
namespace {

using test::CameraWorld;

TEST(ValueNoise, IsBoundedSmoothAndVaried) {
  const ValueNoise noise(7);
  // The extremes start swapped, so that the first sample compared replaces both of them.
  float low = 1;
  float high = -1;
  float previous = noise.Sample(0, 0);
  for (int i = 1; i <= 100000; ++i) {
    const double t = i * 0.001;
    const float value = noise.Sample(0, t);
    ASSERT_GE(value, -1.0f);
    ASSERT_LE(value, 1.0f);
    // Samples are 0.001 apart, so this limits the slope to about 10 per unit of noise time, and a
    // discontinuity would stand out.
    ASSERT_LT(std::abs(value - previous), 0.01f) << "no jumps at t=" << t;
    low = std::min(low, value);
    high = std::max(high, value);
    previous = value;
  }
  EXPECT_GT(high - low, 1.0f) << "the noise must wander over much of its range";
}

TEST(ValueNoise, IsDeterministicForASeedAndDiffersAcrossSeedsAndChannels) {
  const ValueNoise a(42);
  const ValueNoise same(42);
  const ValueNoise other(43);
  int seedDifferences = 0;
  int channelDifferences = 0;
  for (int i = 0; i < 200; ++i) {
    const double t = i * 0.37;
    EXPECT_EQ(a.Sample(2, t), same.Sample(2, t));
    // Two different curves may still cross, so near matches are not counted, and the test asks
    // only for more than half of the 200 samples to differ.
    if (std::abs(a.Sample(2, t) - other.Sample(2, t)) > 0.05f) ++seedDifferences;
    if (std::abs(a.Sample(2, t) - a.Sample(3, t)) > 0.05f) ++channelDifferences;
  }
  EXPECT_GT(seedDifferences, 100);
  EXPECT_GT(channelDifferences, 100);
}

class CameraNoiseTest : public ::testing::Test {
 protected:
  VirtualCamera& Shaker(int seed, float amplitudeGain, float frequencyGain = 1) {
    VirtualCamera& camera = rig.StillCamera("Shaker", {1, 2, 3}, 10);
    camera.GetTransform().SetEulerAngles({10, 30, 0});
    // The z position amplitude is zero, which lets the bounds test check that an axis without
    // amplitude stays still.
    camera.Noise() = {.positionAmplitude = {0.5f, 0.3f, 0},
                      .rotationAmplitude = {1, 2, 0.5f},
                      .frequency = 3,
                      .amplitudeGain = amplitudeGain,
                      .frequencyGain = frequencyGain,
                      .seed = seed};
    return camera;
  }
  // Offsets of the shaken state from the camera's own pose: position in the camera's axes and
  // rotation as signed Euler degrees.
  static Vec3 PositionOffset(const VirtualCamera& camera) {
    const Quat own = camera.GetTransform().Rotation();
    // Undoing the camera's own rotation turns the world offset into camera axes, where the
    // amplitudes apply. The camera is pitched and yawed, so leaving this out would mix the axes
    // and break the bounds for each one.
    return glm::inverse(own) * (camera.State().position - camera.GetTransform().Position());
  }
  static Vec3 RotationOffset(const VirtualCamera& camera) {
    const Vec3 euler =
        math::ToEuler(glm::inverse(camera.GetTransform().Rotation()) * camera.State().rotation);
    // Wraps the angles around zero, so a small negative turn given as 359 degrees counts as -1 and
    // not as a huge offset.
    return {math::DeltaAngle(0, euler.x), math::DeltaAngle(0, euler.y), math::DeltaAngle(0, euler.z)};
  }

  CameraWorld rig;
};

TEST_F(CameraNoiseTest, ZeroGainDoesNotShake) {
  VirtualCamera& camera = Shaker(1, 0);
  for (int i = 0; i < 100; ++i) {
    rig.Frame(0.05f);
    // Compared exactly and not within a tolerance: a zero gain must leave the pose bit for bit as
    // it was.
    ASSERT_EQ(camera.State().position, camera.GetTransform().Position());
    ASSERT_EQ(camera.State().rotation, camera.GetTransform().Rotation());
  }
}

TEST_F(CameraNoiseTest, GainShakesWithinTheScaledAmplitudes) {
  constexpr float Gain = 2;
  VirtualCamera& camera = Shaker(1, Gain);
  // A gain of 2 gives limits of 1, 0.6 and 0 for position and of 2, 4 and 1 degrees for rotation.
  const Vec3 positionBound = Vec3(0.5f, 0.3f, 0) * Gain;
  const Vec3 rotationBound = Vec3(1, 2, 0.5f) * Gain;
  Vec3 largestMove(0);
  Vec3 largestTurn(0);
  for (int i = 0; i < 400; ++i) {
    rig.Frame(0.05f);
    const Vec3 move = glm::abs(PositionOffset(camera));
    const Vec3 turn = glm::abs(RotationOffset(camera));
    for (int axis = 0; axis < 3; ++axis) {
      ASSERT_LE(move[axis], positionBound[axis] + 1e-4f) << "axis " << axis << " frame " << i;
      ASSERT_LE(turn[axis], rotationBound[axis] + 1e-3f) << "axis " << axis << " frame " << i;
    }
    largestMove = glm::max(largestMove, move);
    largestTurn = glm::max(largestTurn, turn);
  }
  // Without these lower limits, a camera that did not shake at all would pass the bounds checks
  // above.
  EXPECT_GT(largestMove.x, 0.3f * positionBound.x);
  EXPECT_GT(largestMove.y, 0.3f * positionBound.y);
  EXPECT_GT(largestTurn.y, 0.3f * rotationBound.y);
  EXPECT_EQ(camera.GetTransform().Position(), Vec3(1, 2, 3)) << "noise never moves the transform";
}

TEST_F(CameraNoiseTest, AmplitudeGainScalesTheOffsets) {
  VirtualCamera& unit = Shaker(5, 1);
  // Both cameras share seed 5, so they read the same noise and differ only by the factor 2.5.
  VirtualCamera& scaled = Shaker(5, 2.5f);
  for (int i = 0; i < 40; ++i) {
    rig.Frame(0.05f);
    const Vec3 unitMove = PositionOffset(unit);
    const Vec3 scaledMove = PositionOffset(scaled);
    const Vec3 unitTurn = RotationOffset(unit);
    const Vec3 scaledTurn = RotationOffset(scaled);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(scaledMove[axis], 2.5f * unitMove[axis], 1e-4f) << "frame " << i;
      // Euler offsets compose, so a scaled turn is the scaled angles only to first order.
      EXPECT_NEAR(scaledTurn[axis], 2.5f * unitTurn[axis], 0.05f) << "frame " << i;
    }
  }
}

TEST_F(CameraNoiseTest, SameSeedShakesTheSameWay) {
  VirtualCamera& first = Shaker(9, 1);
  VirtualCamera& second = Shaker(9, 1);
  VirtualCamera& other = Shaker(10, 1);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    rig.Frame(0.05f);
    ASSERT_EQ(first.State().position, second.State().position);
    ASSERT_EQ(first.State().rotation, second.State().rotation);
    // Collected over all frames, because two seeds may happen to give nearly equal offsets in a
    // single one.
    differs = differs || glm::length(first.State().position - other.State().position) > 1e-3f;
  }
  EXPECT_TRUE(differs);
}

TEST_F(CameraNoiseTest, FrequencyGainSpeedsTheNoiseClock) {
  VirtualCamera& fast = Shaker(4, 1, 2);
  VirtualCamera& normal = Shaker(4, 1, 1);
  std::vector<Vec3> fastMoves;
  std::vector<Vec3> normalMoves;
  for (int i = 0; i < 40; ++i) {
    rig.Frame(0.05f);
    fastMoves.push_back(PositionOffset(fast));
    normalMoves.push_back(PositionOffset(normal));
  }
  // After k frames the fast camera's noise clock reads what the normal one reads after 2k.
  for (std::size_t k = 1; 2 * k <= normalMoves.size(); ++k) {
    // Index k - 1 holds the sample after k frames: the first fast sample matches the second normal
    // one, and the last comparison, k = 20, uses normal sample 40.
    EXPECT_NEAR(fastMoves[k - 1].x, normalMoves[2 * k - 1].x, 1e-4f) << k;
    EXPECT_NEAR(fastMoves[k - 1].y, normalMoves[2 * k - 1].y, 1e-4f) << k;
  }
}

}  // namespace
}  // namespace sa
