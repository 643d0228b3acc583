/*
 * Plays cut-scenes against a small world and checks which cameras are on, what values they hold
 * and when stop events fire. JSON text goes through ReadCutscene into the player's asset, Play
 * resolves the tracks to objects and applies time 0 at once, and each Frame call then moves the
 * play on by a quarter of a second unless told otherwise. CutsceneSystem drives the player, and
 * CameraBrain picks the live camera after it, so a shot change shows in the same frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cutscene/CutscenePlayer.h"
#include "platform/cutscene/CutsceneReader.h"
#include "platform/cutscene/CutsceneSystem.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"

namespace sa {
namespace {

// A stage-like world: a gameplay camera that is always on, two cut-scene cameras that are off
// until a cut-scene switches them on, and a player on its own object.
class CutscenePlayerTest : public ::testing::Test {
 protected:
  CutscenePlayerTest() {
    GameObject& rigs = world.CreateObject("Cameras");
    // Priorities rise from gameplay to Victory, so when several cameras are on, the later shot
    // wins without the others being switched off.
    gameplay = &MakeCamera("Gameplay", rigs, 10, true);
    lastFire = &MakeCamera("LastFire", rigs, 15, false);
    victory = &MakeCamera("Victory", rigs, 20, false);
    player = &world.CreateObject("Cutscene").AddComponent<CutscenePlayer>();
  }

  VirtualCamera& MakeCamera(std::string name, GameObject& parent, int priority, bool active) {
    GameObject& object = world.CreateObject(std::move(name), &parent);
    auto& camera = object.AddComponent<VirtualCamera>();
    camera.SetPriority(priority);
    camera.SetAimKind(AimKind::DoNothing);
    object.SetActive(active);
    return camera;
  }

  void Load(const char* json) {
    auto read = ReadCutscene(json, "cutscenes/Test.json");
    // A failed ASSERT leaves only this helper, not the test that called it, so the player would go
    // on with its previous asset.
    ASSERT_TRUE(read) << read.GetError().message;
    player->SetAsset(std::move(read).Value());
  }

  void Frame(float realDelta = 0.25f) {
    // The order matters. Cameras are switched and keyed in OnAnimate before the brain chooses
    // among them. A play begun in Update falls between the two cut-scene calls and one begun in
    // LateUpdate after both, and in either case its time must stay 0 until the next frame.
    time.BeginFrame(realDelta);
    cutscenes.OnInput(time);
    world.RunStarts();
    world.RunUpdates();
    cutscenes.OnAnimate(time);
    world.RunLateUpdates();
    brain.OnCameras(time);
    world.FlushDestroyed();
  }

  int CountStops() {
    int* counter = &stops;
    // The handler stays subscribed and writes to the fixture's counter, so a second call in the
    // same test would count each stop twice.
    player->OnStopped([counter](CutscenePlayer&) { ++*counter; });
    return 0;
  }

  static bool Active(const VirtualCamera* camera) { return camera->GetGameObject().ActiveSelf(); }

  // The brain and the cut-scene system are built on the world, so it is declared before them and
  // is destroyed after them.
  World world;
  Time time;
  CameraBrain brain{world};
  CutsceneSystem cutscenes{world};
  VirtualCamera* gameplay = nullptr;
  VirtualCamera* lastFire = nullptr;
  VirtualCamera* victory = nullptr;
  CutscenePlayer* player = nullptr;
  int stops = 0;
};

// The shots overlap from 0.5 to 1. One track names its camera by path and the other by bare name;
// both forms must find objects under Cameras.
constexpr const char* TwoShots = R"({
  "duration": 2,
  "tracks": [
    { "camera": "Cameras/LastFire", "start": 0, "end": 1 },
    { "camera": "Victory", "start": 0.5, "end": 2 }
  ]})";

TEST_F(CutscenePlayerTest, PlayActivatesCamerasOverTheirTrackTimes) {
  Load(TwoShots);
  CountStops();
  Frame();
  ASSERT_TRUE(player->Play());
  EXPECT_TRUE(player->IsPlaying());
  struct Step {
    float playTime;
    bool lastFireOn;
    bool victoryOn;
    // Null skips the check. Right after Play no frame has run, so the brain has not chosen again
    // yet.
    const VirtualCamera* live;
  };
  // Row 0 is the state right after Play (time 0); each later row is one frame of 0.25 s on.
  const Step steps[] = {
      {0, true, false, nullptr},    {0.25f, true, false, lastFire}, {0.5f, true, true, victory},
      {0.75f, true, true, victory}, {1, false, true, victory},      {1.75f, false, true, victory},
      {2, false, false, gameplay},
  };
  float shown = 0;
  for (const Step& step : steps) {
    // Runs as many frames as the gap needs, for example three from 1 to 1.75. The small margin
    // keeps rounding in the sum from adding a frame.
    while (shown + 1e-4f < step.playTime) {
      Frame();
      shown += 0.25f;
    }
    SCOPED_TRACE(step.playTime);
    EXPECT_NEAR(player->PlayTime(), step.playTime, 1e-4f);
    EXPECT_EQ(Active(lastFire), step.lastFireOn);
    EXPECT_EQ(Active(victory), step.victoryOn);
    if (step.live) {
      EXPECT_EQ(brain.ActiveCamera(), step.live);
    }
  }
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(stops, 1);
  Frame();
  Frame();
  EXPECT_EQ(stops, 1) << "the stop event fires once per play";
  EXPECT_TRUE(Active(gameplay)) << "a camera no track names is left alone";
}

TEST_F(CutscenePlayerTest, StoppingEarlyRevertsTheCamerasAndFiresOnce) {
  Load(TwoShots);
  CountStops();
  ASSERT_TRUE(player->Play());
  Frame();
  // Two frames reach 0.5, where both shots are on, so Stop has two cameras to put back.
  Frame();
  ASSERT_TRUE(Active(victory));
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(Active(lastFire));
  EXPECT_FALSE(Active(victory));
  EXPECT_EQ(stops, 1);
  player->Stop();
  Frame();
  EXPECT_EQ(stops, 1) << "stopping an idle player is quiet by default";
  // Always sends the event even though nothing is playing, which raises the count from 1 to 2.
  player->Stop(StopNotify::Always);
  EXPECT_EQ(stops, 2);
}

TEST_F(CutscenePlayerTest, DeactivatingThePlayersObjectStopsIt) {
  Load(TwoShots);
  CountStops();
  ASSERT_TRUE(player->Play());
  Frame();
  // Deactivation stops the play within this call: the checks below run without another frame.
  player->GetGameObject().SetActive(false);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(Active(lastFire));
  EXPECT_EQ(stops, 1);
  auto refused = player->Play();
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.GetError().message,
            "cutscene: cutscenes/Test.json: cannot play while the player's object is inactive");
}

TEST_F(CutscenePlayerTest, StopHandlersRunInOrderAndMayUnsubscribeOrReplay) {
  Load(TwoShots);
  std::vector<std::string> journal;
  // Declared before the subscription because the handler captures it by reference and needs its
  // own handle to unsubscribe.
  CutsceneSubscription first{};
  first = player->OnStopped([&](CutscenePlayer& sender) {
    journal.push_back("first");
    EXPECT_EQ(&sender, player);
    // Removes the handler while the handlers are being run; the second one must still get its
    // turn.
    sender.Unsubscribe(first);
  });
  player->OnStopped([&](CutscenePlayer& sender) {
    journal.push_back("second");
    // Replays only after the first stop, when the journal has two entries. The second stop makes
    // it three, so the player stays idle.
    if (journal.size() < 3) {
      EXPECT_TRUE(sender.Play());
    }
  });
  ASSERT_TRUE(player->Play());
  player->Stop();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(player->IsPlaying()) << "replayed from the handler";
  EXPECT_TRUE(Active(lastFire));
  player->Stop();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "second"}));
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(CutscenePlayerTest, TracksKeyValuesAndHoldPriorityWhileOn) {
  // Key times count from the start of the track, not of the cut-scene: the key at time 1 falls at
  // play time 1.5.
  Load(R"({
    "duration": 3,
    "tracks": [
      { "camera": "LastFire", "start": 0.5, "end": 2.5, "priority": 30,
        "fieldOfView": [ { "time": 0, "value": 110 }, { "time": 1, "value": 60 } ],
        "followOffset": [ { "time": 0, "value": [0, 7, 5] }, { "time": 2, "value": [0, 3, -2.5] } ] }
    ]})");
  lastFire->SetFieldOfView(46);
  ASSERT_TRUE(player->Play());
  Frame();
  EXPECT_FLOAT_EQ(lastFire->FieldOfView(), 46) << "nothing is keyed before the track starts";
  EXPECT_EQ(lastFire->Priority(), 15);
  Frame();  // 0.5: the track begins
  EXPECT_EQ(lastFire->Priority(), 30);
  EXPECT_FLOAT_EQ(lastFire->FieldOfView(), 110);
  Frame();  // 0.75
  // A quarter of the way from 110 to 60: 110 - 50 * 0.25 = 97.5.
  EXPECT_FLOAT_EQ(lastFire->FieldOfView(), 97.5f);
  Frame();
  Frame();  // 1.25
  EXPECT_FLOAT_EQ(lastFire->FieldOfView(), 72.5f);
  // 0.75 s into a span of 2 s is 0.375 of the way: y is 7 - 4 * 0.375 = 5.5 and z is 5 - 7.5 *
  // 0.375 = 2.1875.
  EXPECT_EQ(lastFire->GetFollowBody()->followOffset, Vec3(0, 5.5f, 2.1875f));
  for (int i = 0; i < 5; ++i) Frame();  // 2.5: the track ends
  EXPECT_FALSE(Active(lastFire));
  EXPECT_EQ(lastFire->Priority(), 15) << "the camera's own priority comes back";
  EXPECT_EQ(lastFire->GetFollowBody()->followOffset, Vec3(0, 3, -2.5f)) << "keyed values keep their end";
  // The last key is at 1 and the track runs for 2 seconds, so the value is held at 60 after that
  // key.
  EXPECT_FLOAT_EQ(lastFire->FieldOfView(), 60);
}

TEST_F(CutscenePlayerTest, ATrackShorterThanAFrameStillLeavesItsEndValues) {
  // The track lies wholly between the frames at 0.25 and 0.5, so no frame ever lands inside it.
  // Its key at 0.1 is the track's very end, and that value must still be written.
  Load(R"({"duration": 1, "tracks": [
    { "camera": "Victory", "start": 0.3, "end": 0.4, "fieldOfView": [ { "time": 0.1, "value": 30 } ] } ]})");
  ASSERT_TRUE(player->Play());
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(victory->FieldOfView(), 30);
  EXPECT_FALSE(Active(victory));
}

TEST_F(CutscenePlayerTest, AfterRuleDecidesWhatTheCameraIsLeftAs) {
  struct Case {
    const char* after;
    bool startsActive;
    bool endsActive;
  };
  // Only revert depends on how the camera was before Play; the other two rules force a state. The
  // tracks give no times, so they cover the whole cut-scene.
  const Case cases[] = {
      {"revert", false, false}, {"revert", true, true},     {"inactive", true, false},
      {"active", false, true},  {"inactive", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.after) + (c.startsActive ? " from active" : " from inactive"));
    // Must come before Play, since this is the state that revert returns to.
    victory->GetGameObject().SetActive(c.startsActive);
    const std::string json =
        std::string(R"({"duration": 1, "tracks": [{"camera": "Victory", "after": ")") + c.after + R"("}]})";
    Load(json.c_str());
    ASSERT_TRUE(player->Play());
    EXPECT_TRUE(Active(victory));
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Active(victory), c.endsActive);
  }
}

TEST_F(CutscenePlayerTest, BindingsWinOverTheScene) {
  Load(
      R"({"duration": 1, "tracks": [ { "camera": "Shot", "fieldOfView": [ { "time": 0, "value": 33 } ] } ]})");
  // No object is called Shot, so without a binding the track has nothing to play on, and Play
  // refuses and leaves the player idle.
  auto missing = player->Play();
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.GetError().message,
            R"(cutscene: cutscenes/Test.json: track 0: no binding or object named "Shot")");
  EXPECT_FALSE(player->IsPlaying());

  player->SetBinding("Shot", &victory->GetGameObject());
  EXPECT_EQ(player->Binding("Shot"), &victory->GetGameObject());
  ASSERT_TRUE(player->Play());
  // No frame has run since Play, so the key at time 0 was applied by Play itself.
  EXPECT_FLOAT_EQ(victory->FieldOfView(), 33);
  EXPECT_TRUE(Active(victory));
  player->Stop();

  // A second object named Victory, this one a root, makes the bare name ambiguous; only the path
  // still singles out the one under Cameras.
  GameObject& decoy = world.CreateObject("Victory");
  decoy.AddComponent<VirtualCamera>();
  // Replaces the earlier binding of the same name, so the same track name now leads to another
  // camera.
  player->SetBinding("Shot", &lastFire->GetGameObject());
  Load(R"({"duration": 1, "tracks": [ { "camera": "Shot" }, { "camera": "Cameras/Victory", "end": 0.5 } ]})");
  ASSERT_TRUE(player->Play());
  EXPECT_TRUE(Active(lastFire));
  EXPECT_TRUE(Active(victory)) << "a path names the object under its root, not a namesake";
  player->ClearBinding("Shot");
  EXPECT_EQ(player->Binding("Shot"), nullptr);
}

TEST_F(CutscenePlayerTest, KeysNeedACameraThatCanTakeThem) {
  world.CreateObject("Prop");
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"duration": 1, "tracks": [ { "camera": "Prop", "priority": 3 } ]})",
       "cutscene: cutscenes/Test.json: track 0: /Prop has no VirtualCamera for the track's keys"},
      {R"({"duration": 1, "tracks": [ { "camera": "Gameplay" },
          { "camera": "Victory", "followOffset": [ { "time": 0, "value": [0, 1, 2] } ] } ]})",
       "cutscene: cutscenes/Test.json: track 1: /Cameras/Victory has no follow-offset body to key"},
  };
  // Takes away the body that would hold the follow offset, so the second case fails on its last
  // track, after a first track that is fine.
  victory->SetBodyKind(BodyKind::DoNothing);
  for (const Case& c : cases) {
    Load(c.json);
    auto played = player->Play();
    ASSERT_FALSE(played);
    EXPECT_EQ(played.GetError().message, c.message);
    EXPECT_TRUE(Active(gameplay)) << "a refused play changes nothing";
  }
  Load(R"({"duration": 1, "tracks": [ { "camera": "Prop" } ]})");
  EXPECT_TRUE(player->Play()) << "activation alone works on any object";
}

TEST_F(CutscenePlayerTest, PlaysOnGameTimeUnlessToldOtherwise) {
  struct Case {
    CutsceneClock clock;
    float timeScale;
    float expectedTime;  // after four frames of 0.25 real seconds
  };
  // Four frames of 0.25 s at half speed give 0.5 on the game clock. At scale 0 game time stands
  // still, while the real clock ignores the scale and reaches 1.
  const Case cases[] = {
      {CutsceneClock::Game, 1, 1},
      {CutsceneClock::Game, 0.5f, 0.5f},
      {CutsceneClock::Game, 0, 0},
      {CutsceneClock::Real, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    Load(TwoShots);
    player->SetClock(c.clock);
    time.SetTimeScale(c.timeScale);
    ASSERT_TRUE(player->Play());
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_NEAR(player->PlayTime(), c.expectedTime, 1e-4f);
    // Leaves the player idle, so the next case loads its asset and sets its clock between plays.
    player->Stop();
  }
}

// Plays a cut-scene from game code, in `Update` or in `LateUpdate`.
class PlayFromGameCode : public Component {
 public:
  CutscenePlayer* player = nullptr;
  bool late = false;
  void Update() override {
    if (!late) PlayOnce();
  }
  void LateUpdate() override {
    if (late) PlayOnce();
  }

 private:
  void PlayOnce() {
    if (!player) return;
    EXPECT_TRUE(player->Play());
    // Clearing the pointer makes this a single shot; otherwise each later frame would restart the
    // play and hold its time at 0.
    player = nullptr;
  }
};

TEST_F(CutscenePlayerTest, APlayCountsTimeFromTheFrameAfterTheOneItStartedIn) {
  for (const bool late : {false, true}) {
    SCOPED_TRACE(late ? "played in LateUpdate" : "played in Update");
    Load(TwoShots);
    // Each pass adds another trigger. The one from the pass before has already cleared its pointer
    // and does nothing.
    auto& trigger = world.CreateObject("Trigger").AddComponent<PlayFromGameCode>();
    trigger.late = late;
    trigger.player = player;
    Frame();
    EXPECT_TRUE(player->IsPlaying());
    // The frame in which Play was called adds no time, whichever handler made the call; the next
    // one adds its full 0.25.
    EXPECT_FLOAT_EQ(player->PlayTime(), 0);
    Frame();
    EXPECT_FLOAT_EQ(player->PlayTime(), 0.25f);
    player->Stop();
  }
}

TEST_F(CutscenePlayerTest, PlayingAgainRestartsWithoutAStopEvent) {
  Load(TwoShots);
  CountStops();
  ASSERT_TRUE(player->Play());
  Frame();
  Frame();
  Frame();
  ASSERT_TRUE(Active(victory));
  // Three frames reached 0.75, inside the overlap. Playing again first puts the cameras back and
  // then applies time 0, which turns only LastFire on.
  ASSERT_TRUE(player->Play());
  EXPECT_EQ(stops, 0);
  EXPECT_FLOAT_EQ(player->PlayTime(), 0);
  EXPECT_TRUE(Active(lastFire));
  EXPECT_FALSE(Active(victory)) << "the restart put the later shot back";
}

}  // namespace
}  // namespace sa
