/*
 * Plays and stops cut scenes through the timeline controller on the real camera rig, and reads the
 * effect in the players, the live camera and the last-shot camera. Play and Stop change a player's
 * state at once, while the live camera is read after a frame has run. Ending the victory cut scene
 * also restores the last-shot camera, whereas stopping the last-fire one leaves it as it was.
 */
#include <gtest/gtest.h>

#include "CameraFixture.h"

namespace sa::test {
namespace {

using Kind = CameraTimeLineType;
using Type = VirtualCameraType;

class CameraTimeLineControllerTest : public CameraFixture {};

TEST_F(CameraTimeLineControllerTest, TheTitleCameraIsOnTopUntilTheStageStarts) {
  EXPECT_EQ(Live(), &Camera(Type::StartCamera));
  LeaveTitle();
  EXPECT_EQ(Live(), &Camera(Type::Default));
}

TEST_F(CameraTimeLineControllerTest, EachCutSceneShowsItsCameraAndGivesPlayBackWhenStopped) {
  struct Case {
    Kind kind;
    Type shown;
  };
  LeaveTitle();
  // Window and CarEndCamera are two kinds that share one camera, which is why a case names the
  // kind and the camera separately.
  for (const Case& c : {Case{Kind::LastFire, Type::LastFire}, Case{Kind::Victory, Type::Victory},
                        Case{Kind::Window, Type::CarEndCamera}, Case{Kind::CarEndCamera, Type::CarEndCamera},
                        Case{Kind::Boss, Type::Boss}}) {
    SCOPED_TRACE(CameraTimeLineTypeName(c.kind));
    // Read before Play, so that a priority changed for the cut scene and not put back shows up at
    // the end of the pass.
    const int ownPriority = Camera(c.shown).Priority();
    Timelines().Play(c.kind);
    EXPECT_EQ(Timelines().type, c.kind);
    ASSERT_TRUE(Timeline(c.kind).IsPlaying());
    Frames(1);
    EXPECT_EQ(Live(), &Camera(c.shown));
    Timelines().Stop(c.kind);
    Frames(1);
    EXPECT_FALSE(Timeline(c.kind).IsPlaying());
    EXPECT_EQ(Live(), &Camera(Type::Default));
    EXPECT_EQ(Camera(c.shown).Priority(), ownPriority);
  }
  // The message is evaluated only on failure, when at least one line exists, so front() is not
  // called on an empty list.
  EXPECT_TRUE(logLines.Lines().empty()) << logLines.Lines().front();
}

TEST_F(CameraTimeLineControllerTest, StopWithoutAKindStopsTheCutScenePlayedLast) {
  Timelines().Play(Kind::LastFire);
  Timelines().Play(Kind::Window);
  Timelines().Stop();
  EXPECT_FALSE(Timeline(Kind::Window).IsPlaying());
  EXPECT_TRUE(Timeline(Kind::LastFire).IsPlaying());
}

TEST_F(CameraTimeLineControllerTest, AnEndedVictoryRestoresTheLastShotCamera) {
  enum class Ending { StoppedEarly, RanToItsEnd, StopAllWhileIdle };
  for (const Ending ending : {Ending::StoppedEarly, Ending::RanToItsEnd, Ending::StopAllWhileIdle}) {
    SCOPED_TRACE(static_cast<int>(ending));
    GameObject& bullet = engine.GetWorld().CreateObject("Bullet");
    Cameras().LastFireAction(&bullet, 110);
    FollowBody& body = *Cameras().GetBody(Type::LastFire);
    // Differs from the offset expected after the ending, so the check cannot pass on a value left
    // over from the previous pass.
    body.followOffset = {0, 7, 5};
    switch (ending) {
      case Ending::StoppedEarly:
        Timelines().Play(Kind::Victory);
        GameSeconds(0.5);
        Timelines().Stop(Kind::Victory);
        break;
      case Ending::RanToItsEnd:
        Timelines().Play(Kind::Victory);
        GameSeconds(2.1);
        break;
      case Ending::StopAllWhileIdle:
        // Victory is not playing in this pass, yet StopAll must still restore the last-shot
        // camera.
        Timelines().StopAll();
        break;
    }
    VirtualCamera& lastFire = Camera(Type::LastFire);
    EXPECT_FALSE(Timeline(Kind::Victory).IsPlaying());
    EXPECT_EQ(body.followOffset, Vec3(0, 3, -2.5f));
    EXPECT_EQ(lastFire.Follow().Get(), player);
    EXPECT_EQ(lastFire.LookAt().Get(), player);
    EXPECT_FLOAT_EQ(lastFire.FieldOfView(), 60);
    EXPECT_FLOAT_EQ(lastFire.GetTrackedAim()->trackedObjectOffset.y, 1.67f);
  }
}

TEST_F(CameraTimeLineControllerTest, OtherCutScenesLeaveTheLastShotCameraAlone) {
  GameObject& bullet = engine.GetWorld().CreateObject("Bullet");
  Cameras().LastFireAction(&bullet, 110);
  Timelines().Play(Kind::LastFire);
  Timelines().Stop(Kind::LastFire);
  EXPECT_EQ(Camera(Type::LastFire).Follow().Get(), &bullet);
  EXPECT_FLOAT_EQ(Camera(Type::LastFire).FieldOfView(), 110);
}

}  // namespace
}  // namespace sa::test
