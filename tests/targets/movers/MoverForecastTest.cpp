#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoversFixture.h"
#include "targets/MovePeopleController.h"
#include "targets/MoverForecast.h"
#include "targets/RunTargetController.h"

namespace sa::test {
namespace {

class MoverForecastTest : public MoversFixture {
 protected:
  /// Asks where `path` will be after each of `frames` (frames of 1/60 s from now), then plays
  /// on and compares with where it is at each of them.
  void ExpectForecastHolds(const std::string& path, const std::vector<int>& frames, float tolerance) {
    SCOPED_TRACE(path);
    const GameObject& body = *CurrentStage().GetGameObject().FindChild(path);
    std::vector<Vec3> forecast;
    for (int frame : frames) forecast.push_back(MoverForecast::PositionAfter(body, frame / 60.0f));
    int done = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      Frames(frames[i] - done);
      done = frames[i];
      const Vec3 actual = body.GetTransform().Position();
      EXPECT_NEAR(glm::length(actual - forecast[i]), 0, tolerance) << frames[i] << " frames on";
    }
  }
};

TEST_F(MoverForecastTest, ARunnerAndAPatrolAreWhereTheirForecastSaid) {
  Play("Runners");
  Frames(10);
  // The runner arrives about 2 s after it set off; the patrol loops every 2 s.
  ExpectForecastHolds("Group1/OneWay", {30, 90, 200}, 1e-3f);
  ExpectForecastHolds("Group1/Patrol", {20, 75, 160, 333}, 1e-3f);
}

TEST_F(MoverForecastTest, ARunnerIsForecastToHaltWhereItsGaugeWillFill) {
  Play("HastyRunner");
  Frames(30);
  const Vec3 halt = At<RunTargetController>("Group1/Hasty").PositionAfter(5);
  EXPECT_NEAR(halt.x, -2, 0.05f) << "its gauge fills 2 s into the run";
  ExpectForecastHolds("Group1/Hasty", {30, 150}, 0.02f);
}

TEST_F(MoverForecastTest, MovingBystandersAreWhereTheirForecastSaid) {
  Play("MovingPeople");
  Frames(7);
  for (const char* name : {"Hostages/Walker", "Hostages/Pacer", "Hostages/Looper", "Hostages/Shuttle"}) {
    ExpectForecastHolds(name, {36, 198, 426}, 1e-3f);
  }
  // Each respawn costs the walk up to one frame, which the forecast does not know of.
  ExpectForecastHolds("Hostages/Stream", {60, 180, 450}, 0.15f);
}

TEST_F(MoverForecastTest, WhatDoesNotMoveStaysWhereItIs) {
  Play("MovingPeople");
  const GameObject& calm = *CurrentStage().GetGameObject().FindChild("Group1/Calm");
  const GameObject& waiter = *CurrentStage().GetGameObject().FindChild("Hostages/Waiter");
  for (const GameObject* body : {&calm, &waiter}) {
    EXPECT_FALSE(MoverForecast::IsMoving(*body));
    EXPECT_EQ(MoverForecast::PositionAfter(*body, 3), body->GetTransform().Position());
  }
  EXPECT_TRUE(MoverForecast::IsMoving(*CurrentStage().GetGameObject().FindChild("Hostages/Pacer")));
}

}  // namespace
}  // namespace sa::test
