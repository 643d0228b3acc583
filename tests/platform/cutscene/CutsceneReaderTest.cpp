/*
 * Checks how cutscene JSON turns into a CutsceneAsset, how bad input is refused and how keyframes
 * are evaluated. ReadCutscene takes the text and an origin string, and its result tests true when
 * it holds an asset and false when it holds an error, whose message carries the origin and a
 * slash-separated path to the offending field. LoadCutsceneFile starts from a path on disk and
 * fails with the same style of message. EvaluateKeys gets keys built by hand, so its test does not
 * depend on the reader.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/cutscene/CutsceneReader.h"

namespace sa {
namespace {

// The first track leaves out only start, while the second gives nothing but camera and start, so a
// single read covers both parsed values and defaults.
TEST(CutsceneReader, ReadsTracksKeysAndDefaults) {
  auto read = ReadCutscene(R"({
    "duration": 3,
    "tracks": [
      { "camera": "Cameras/LastFire", "end": 2.5, "after": "inactive", "priority": 30,
        "fieldOfView": [ { "time": 0, "value": 110 }, { "time": 2, "value": 60 } ],
        "followOffset": [ { "time": 0.5, "value": [0, 3, -2.5] } ] },
      { "camera": "Victory", "start": 1 }
    ]})",
                           "cutscenes/LastFire.json");
  // A failed read must end the test here, because the code below uses read.Value(); the reader's
  // message goes into the test log.
  ASSERT_TRUE(read) << read.GetError().message;
  const CutsceneAsset& asset = read.Value();
  EXPECT_EQ(asset.origin, "cutscenes/LastFire.json");
  EXPECT_FLOAT_EQ(asset.duration, 3);
  ASSERT_EQ(asset.tracks.size(), 2u);
  const CutsceneTrack& first = asset.tracks[0];
  EXPECT_EQ(first.camera, "Cameras/LastFire");
  EXPECT_FLOAT_EQ(first.start, 0);
  EXPECT_FLOAT_EQ(first.end, 2.5f);
  EXPECT_EQ(first.after, TrackEnd::Inactive);
  EXPECT_EQ(first.priority, 30);
  ASSERT_EQ(first.fieldOfView.size(), 2u);
  EXPECT_FLOAT_EQ(first.fieldOfView[1].time, 2);
  EXPECT_FLOAT_EQ(first.fieldOfView[1].value, 60);
  ASSERT_EQ(first.followOffset.size(), 1u);
  EXPECT_EQ(first.followOffset[0].value, Vec3(0, 3, -2.5f));
  // With start 1 and no end in the file, this track runs from 1 to 3, the duration of the
  // cutscene.
  const CutsceneTrack& second = asset.tracks[1];
  EXPECT_FLOAT_EQ(second.end, 3) << "end defaults to the duration";
  EXPECT_EQ(second.after, TrackEnd::Revert);
  EXPECT_FALSE(second.priority.has_value());
  // This track has neither keys nor a priority, unlike the first one.
  EXPECT_FALSE(second.NeedsVirtualCamera());
}

// Pins the complete error text for one mistake per row, so rewording a message in the reader means
// changing this table too.
TEST(CutsceneReader, MalformedFilesNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* field;  // the message after "cutscene: cutscenes/Bad.json: "
  };
  // Indices in the paths count from 0. Key times count from the start of their track: with start 1
  // and end 3 the track lasts 2 seconds, so a key at 2.5 is refused although the cutscene lasts 4.
  // Priority 3000000000 is a whole number but lies above 2147483647, the largest signed 32-bit
  // value. In the last row, track 0 covers 0 to 2 and track 2 covers 1.5 to the default end of 3,
  // so they collide on "A"; track 1 runs at the same time but on "B", so it is not reported.
  const Case cases[] = {
      {R"([])", "/: expected an object"},
      {R"({"tracks": []})", "/duration: required field is missing"},
      {R"({"duration": 0, "tracks": []})", "/duration: expected a positive number of seconds"},
      {R"({"duration": "long", "tracks": []})", "/duration: expected a positive number of seconds"},
      {R"({"duration": 2})", "/tracks: required field is missing"},
      {R"({"duration": 2, "tracks": {}})", "/tracks: expected an array"},
      {R"({"duration": 2, "tracks": [], "loop": true})", "/loop: unknown field"},
      {R"({"duration": 2, "tracks": [5]})", "/tracks/0: expected an object"},
      {R"({"duration": 2, "tracks": [{"start": 0}]})",
       "/tracks/0/camera: expected the text of a binding name or object path"},
      {R"({"duration": 2, "tracks": [{"camera": ""}]})",
       "/tracks/0/camera: expected the text of a binding name or object path"},
      {R"({"duration": 2, "tracks": [{"camera": "A", "start": "soon"}]})",
       "/tracks/0/start: expected a number of seconds, 0 or more"},
      {R"({"duration": 2, "tracks": [{"camera": "A", "start": -1}]})",
       "/tracks/0/start: expected a number of seconds, 0 or more"},
      {R"({"duration": 2, "tracks": [{"camera": "A", "start": 1, "end": 0.5}]})",
       "/tracks/0/end: must be after start (1)"},
      {R"({"duration": 2, "tracks": [{"camera": "A", "end": 2.5}]})",
       "/tracks/0/end: must not be past the duration (2)"},
      {R"({"duration": 2, "tracks": [{"camera": "A", "after": "hide"}]})",
       R"(/tracks/0/after: expected "revert", "inactive" or "active")"},
      {R"({"duration": 2, "tracks": [{"camera": "A", "priority": 1.5}]})",
       "/tracks/0/priority: expected an integer"},
      {R"({"duration": 2, "tracks": [{"camera": "A", "priority": 3000000000}]})",
       "/tracks/0/priority: expected an integer"},
      {R"({"duration": 2, "tracks": [{"camera": "A", "colour": 1}]})", "/tracks/0/colour: unknown field"},
      {R"({"duration": 2, "tracks": [{"camera": "A", "fieldOfView": []}]})",
       "/tracks/0/fieldOfView: expected a non-empty array of keys"},
      {R"({"duration": 2, "tracks": [{"camera": "A"}, {"camera": "B", "fieldOfView": [{"time": 0, "value": 200}]}]})",
       "/tracks/1/fieldOfView/0/value: expected a field of view in degrees, in (0, 180)"},
      {R"({"duration": 2, "tracks": [{"camera": "A", "fieldOfView": [{"time": 0}]}]})",
       "/tracks/0/fieldOfView/0/value: required field is missing"},
      {R"({"duration": 2, "tracks": [{"camera": "A", "fieldOfView": [{"value": 50}]}]})",
       "/tracks/0/fieldOfView/0/time: expected a number of seconds from the track's start"},
      {R"({"duration": 2, "tracks": [{"camera": "A", "fieldOfView": [{"time": 1, "value": 50}, {"time": 0.5, "value": 40}]}]})",
       "/tracks/0/fieldOfView/1/time: keys must be in time order"},
      {R"({"duration": 4, "tracks": [{"camera": "A", "start": 1, "end": 3, "fieldOfView": [{"time": 2.5, "value": 50}]}]})",
       "/tracks/0/fieldOfView/0/time: must lie within the track, 0 to 2 seconds"},
      {R"({"duration": 2, "tracks": [{"camera": "A", "fieldOfView": [{"time": 0, "value": 50, "ease": "in"}]}]})",
       "/tracks/0/fieldOfView/0/ease: unknown field"},
      {R"({"duration": 2, "tracks": [{"camera": "A", "followOffset": [{"time": 0, "value": [0, 1]}]}]})",
       "/tracks/0/followOffset/0/value: expected an array of 3 numbers"},
      {R"({"duration": 2, "tracks": [{"camera": "A", "followOffset": [{"time": 0, "value": [0, "up", 1]}]}]})",
       "/tracks/0/followOffset/0/value: expected an array of 3 numbers"},
      {R"({"duration": 3, "tracks": [{"camera": "A", "end": 2}, {"camera": "B"}, {"camera": "A", "start": 1.5}]})",
       R"(/tracks/2: overlaps track 0 on the same camera "A")"},
  };
  for (const Case& c : cases) {
    auto read = ReadCutscene(c.text, "cutscenes/Bad.json");
    // The rows have no names, so the JSON text identifies the one that was wrongly accepted.
    // ASSERT leaves the loop then, as GetError() below is meant for a failed read.
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.GetError().message, std::string("cutscene: cutscenes/Bad.json: ") + c.field);
  }
}

// Sharing an instant is not an overlap: the first track covers 0 to 1, the second starts at
// exactly 1 and takes its end, 2, from the duration.
TEST(CutsceneReader, BackToBackTracksOnOneCameraDoNotOverlap) {
  EXPECT_TRUE(ReadCutscene(
      R"({"duration": 2, "tracks": [{"camera": "A", "end": 1}, {"camera": "A", "start": 1}]})", "ok.json"));
}

TEST(CutsceneReader, BrokenJsonAndMissingFilesAreCutsceneErrors) {
  auto broken = ReadCutscene("{", "cutscenes/Broken.json");
  ASSERT_FALSE(broken);
  // rfind with position 0 can match only at the start of the string, so this is a prefix test.
  // Whatever the message says after "invalid JSON" is left free and printed on failure.
  EXPECT_EQ(broken.GetError().message.rfind("cutscene: cutscenes/Broken.json: invalid JSON", 0), 0u)
      << broken.GetError().message;
  // A file that cannot be opened has no field to point at, so the message ends after the path and
  // the reason.
  auto missing = LoadCutsceneFile("/nonexistent/Victory.json");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.GetError().message, "cutscene: /nonexistent/Victory.json: cannot open file");
}

TEST(CutsceneKeys, InterpolateLinearlyAndHoldOutsideTheKeys) {
  // The two keys at 1.5 form a jump: the value climbs towards 30, then continues from 50.
  const std::vector<Keyframe<float>> keys{{0.5f, 10}, {1.5f, 30}, {1.5f, 50}, {2.5f, 40}};
  struct Case {
    float time;
    float expected;
  };
  // Time 0 lies before the first key and holds 10; time 9 lies after the last and holds 40. Time 1
  // is halfway from 10 to 30, giving 20. At exactly 1.5 the later of the two equal keys wins,
  // giving 50, and time 2 is halfway from 50 to 40, giving 45.
  const Case cases[] = {{0, 10}, {0.5f, 10}, {1, 20}, {1.5f, 50}, {2, 45}, {2.5f, 40}, {9, 40}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(EvaluateKeys(keys, c.time), c.expected) << c.time;

  const std::vector<Keyframe<Vec3>> offsets{{0, {0, 7, 5}}, {2, {0, 3, -3}}};
  // Vectors blend per component: halfway between the keys, y is (7 + 3) / 2 = 5 and z is (5 - 3) /
  // 2 = 1.
  EXPECT_EQ(EvaluateKeys(offsets, 1), Vec3(0, 5, 1));
}

}  // namespace
}  // namespace sa
