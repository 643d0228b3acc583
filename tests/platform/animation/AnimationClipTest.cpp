/*
 * Checks how a clip turns a time into a pose, and how a library turns JSON text into clips.
 * Sampling takes two steps: WrapTime maps any time into the clip, then a sample call blends the
 * keys around it for one curve, chosen by index, or gives back the caller's fallback. Loading
 * yields either a whole library or one error that names the file and the place in it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationClipLibrary.h"

namespace sa {
namespace {

// x follows keys (0 s, 0) (0.5 s, 1) (1 s, 3) over a 2 s clip, so 1..2 s holds the last key.
AnimationClip Ramp() {
  ClipCurve curve{.part = "Arm", .positions = {{0, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1, {3, 0, 0}}}};
  return AnimationClip("Ramp", 2, {curve});
}

// At 0.75 s x is halfway between 1 and 3, so 2. In a loop 4.75 s wraps to 0.75 s and gives the
// same, -0.25 s wraps forward to 1.75 s and holds 3, and exactly 2 s is the start again, not the
// end.
TEST(AnimationClip, SamplesPositionsLinearlyWithWrapOrClamp) {
  struct Case {
    double seconds;
    WrapMode wrap;
    float expectedX;
  };
  const Case cases[] = {
      {0, WrapMode::Clamp, 0},    {0.25, WrapMode::Clamp, 0.5f}, {0.5, WrapMode::Clamp, 1},
      {0.75, WrapMode::Clamp, 2}, {1.5, WrapMode::Clamp, 3},     {5, WrapMode::Clamp, 3},
      {-1, WrapMode::Clamp, 0},   {2.25, WrapMode::Loop, 0.5f},  {4.75, WrapMode::Loop, 2},
      {2, WrapMode::Loop, 0},     {-0.25, WrapMode::Loop, 3},    {1.75, WrapMode::Loop, 3},
  };
  const AnimationClip clip = Ramp();
  for (const Case& c : cases) {
    const float time = clip.WrapTime(c.seconds, c.wrap);
    // The fallback of 9 matches no key, so a sample that wrongly fell back would show.
    EXPECT_NEAR(clip.SamplePosition(0, time, {9, 9, 9}).x, c.expectedX, 1e-5f)
        << c.seconds << " s, " << (c.wrap == WrapMode::Loop ? "loop" : "clamp");
  }
}

// Around 36000 s neighbouring floats lie about 0.004 apart, much coarser than the 1e-4 allowed
// here, so the time has to stay a double until it is wrapped.
TEST(AnimationClip, WrapKeepsLongLoopsPrecise) {
  const AnimationClip clip = Ramp();
  // Ten hours of a 2 s loop: the fraction must survive.
  EXPECT_NEAR(clip.WrapTime(36000.25, WrapMode::Loop), 0.25f, 1e-4f);
}

TEST(AnimationClip, SlerpsRotationsTheShortWay) {
  struct Case {
    float fromYaw, toYaw, weightTime;
    float expectedYaw;
  };
  // From 90 to 270 is exactly half a turn, where both ways round are equally short, so that case
  // samples only the end key and not a point between.
  const Case cases[] = {
      {0, 90, 0.5f, 45},
      {0, 90, 0.25f, 22.5f},
      {350, 10, 0.5f, 0},  // across 0, not the long way through 180
      {90, 270, 1.0f, 270},
  };
  for (const Case& c : cases) {
    ClipCurve curve{
        .part = "Arm",
        .rotations = {{0, math::FromEuler({0, c.fromYaw, 0})}, {1, math::FromEuler({0, c.toYaw, 0})}}};
    // The clip is 1 s long with keys at 0 and 1, so the sample time is also the blend weight.
    const AnimationClip clip("Turn", 1, {curve});
    const Quat sampled = clip.SampleRotation(0, c.weightTime, {});
    // Turned vectors are compared instead of quaternions, because q and -q are the same rotation
    // but differ in each component.
    const Vec3 forward = sampled * math::Forward;
    const Vec3 expected = math::FromEuler({0, c.expectedYaw, 0}) * math::Forward;
    EXPECT_TRUE(math::ApproxEqual(forward, expected))
        << c.fromYaw << " -> " << c.toYaw << " at " << c.weightTime;
  }
}

TEST(AnimationClip, ChannelsWithoutKeysGiveTheFallback) {
  // A single key holds for the whole clip: sampling at 0.5 s gives the key set at 0 s. The
  // rotation channel has no keys, so the fallback must come back unchanged.
  ClipCurve curve{.part = "Arm", .positions = {{0, {1, 2, 3}}}};
  const AnimationClip clip("Still", 1, {curve});
  const Quat fallback = math::FromEuler({10, 20, 30});
  EXPECT_EQ(clip.SampleRotation(0, 0.5f, fallback), fallback);
  EXPECT_TRUE(math::ApproxEqual(clip.SamplePosition(0, 0.5f, {}), {1, 2, 3}));
}

TEST(AnimationClipLibrary, LoadsClipsWithEulerDegreesAsRotations) {
  // Each key is written as time, x, y, z, with rotations in degrees. Idle has no parts, which is
  // allowed, whereas a length is required.
  auto loaded = AnimationClipLibrary::Load(R"({
    "Wave": { "length": 0.8, "parts": {
      "Body/RightArm": { "rotation": [[0, 0, 0, 90], [0.4, 30, 0, 90]], "position": [[0.2, 0, 1.5, 0]] },
      "Head": {} } },
    "Idle": { "length": 1 }
  })",
                                           "clips.json");
  ASSERT_TRUE(loaded) << loaded.GetError().message;
  const AnimationClipLibrary& library = loaded.Value();
  EXPECT_EQ(library.Count(), 2u);
  EXPECT_EQ(library.Find("Nope"), nullptr);
  const auto wave = library.Find("Wave");
  ASSERT_NE(wave, nullptr);
  EXPECT_FLOAT_EQ(wave->Length(), 0.8f);
  // Head is empty in the file but still gets a curve, one without keys.
  ASSERT_EQ(wave->Curves().size(), 2u);
  const ClipCurve& arm = wave->Curves()[0];
  EXPECT_EQ(arm.part, "Body/RightArm");
  ASSERT_EQ(arm.rotations.size(), 2u);
  EXPECT_FLOAT_EQ(arm.rotations[1].time, 0.4f);
  // Compares where the rotation takes the up axis, so the test does not depend on the quaternion's
  // sign.
  const Vec3 up = arm.rotations[1].rotation * math::Up;
  EXPECT_TRUE(math::ApproxEqual(up, math::FromEuler({30, 0, 90}) * math::Up));
  ASSERT_EQ(arm.positions.size(), 1u);
  EXPECT_TRUE(math::ApproxEqual(arm.positions[0].position, {0, 1.5f, 0}));
  EXPECT_TRUE(wave->Curves()[1].rotations.empty());
}

TEST(AnimationClipLibrary, BadFilesFailWithOneMessageNamingThePath) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // A message consists of the file name, a JSON pointer to the offending value, and the reason. In
  // a pointer a slash inside a key is written ~1, so the clip Run/Fast appears as /Run~1Fast. The
  // length 1e300 is valid JSON and fits a double but not a float, hence the range error. Two keys
  // at the same time are refused, as times must strictly increase.
  const Case cases[] = {
      {"[1]", "clips.json: /: expected an object"},
      {R"({"Run": 3})", "clips.json: /Run: expected an object"},
      {R"({"Run": {"parts": {}}})", "clips.json: /Run/length: required field is missing"},
      {R"({"Run": {"length": "1"}})", "clips.json: /Run/length: expected a number"},
      {R"({"Run": {"length": 0}})", "clips.json: /Run/length: must be greater than 0"},
      {R"({"Run": {"length": 1e300}})", "clips.json: /Run/length: number is out of range"},
      {R"({"Run": {"length": 1, "loop": true}})",
       "clips.json: /Run/loop: unknown field (known fields: length parts)"},
      {R"({"Run": {"length": 1, "parts": []}})", "clips.json: /Run/parts: expected an object"},
      {R"({"Run": {"length": 1, "parts": {"Arm": {"rotate": []}}}})",
       "clips.json: /Run/parts/Arm/rotate: unknown field (known fields: rotation position)"},
      {R"({"Run": {"length": 1, "parts": {"Arm": {"rotation": {}}}}})",
       "clips.json: /Run/parts/Arm/rotation: expected an array"},
      {R"({"Run": {"length": 1, "parts": {"Arm": {"rotation": [[0, 1, 2]]}}}})",
       "clips.json: /Run/parts/Arm/rotation/0: expected [time, x, y, z]"},
      {R"({"Run": {"length": 1, "parts": {"Arm": {"position": [[0, 0, "up", 0]]}}}})",
       "clips.json: /Run/parts/Arm/position/0/2: expected a number"},
      {R"({"Run": {"length": 1, "parts": {"Arm": {"position": [[0, 0, 0, 0], [0, 1, 0, 0]]}}}})",
       "clips.json: /Run/parts/Arm/position/1/0: key times must increase"},
      {R"({"Run": {"length": 1, "parts": {"Arm": {"position": [[-0.5, 0, 0, 0]]}}}})",
       "clips.json: /Run/parts/Arm/position/0/0: key time must not be negative"},
      {R"({"Run": {"length": 1, "parts": {"Arm": {"rotation": [[1.5, 0, 0, 0]]}}}})",
       "clips.json: /Run/parts/Arm/rotation/0/0: key time is past the clip's length (1 s)"},
      {R"({"Run": {"length": 1, "parts": {"": {}}}})",
       "clips.json: /Run/parts/: a part is named by a descendant's name or a relative slash path"},
      {R"({"Run/Fast": {"length": -1}})", "clips.json: /Run~1Fast/length: must be greater than 0"},
      {"{\"Run\": ", "clips.json: invalid JSON"},
  };
  for (const Case& c : cases) {
    auto loaded = AnimationClipLibrary::Load(c.text, "clips.json");
    ASSERT_FALSE(loaded) << c.text;
    const std::string& message = loaded.GetError().message;
    // The parser's own wording follows this text, so for broken JSON only the beginning is
    // compared. The string_view makes == compare characters, where two plain char pointers would
    // compare addresses.
    if (std::string_view(c.expected) == "clips.json: invalid JSON")
      EXPECT_EQ(message.rfind(c.expected, 0), 0u) << message;
    else
      EXPECT_EQ(message, c.expected) << c.text;
  }
}

}  // namespace
}  // namespace sa
