/*
 * Drives the stage elevator through its public calls and reads the result back from local
 * positions after stepping game time. Each test starts the yard first, then checks travel part way
 * and past its end, so both pace and resting place are pinned. The last one interrupts doors and
 * car together with a stage reset.
 */
#include <gtest/gtest.h>

#include "PropsFixture.h"
#include "stages/ElvatorController.h"

namespace sa::test {
namespace {

class ElvatorControllerTest : public PropsFixture {
 protected:
  ElvatorController& Elevator() { return Yard<ElvatorController>("Elevator"); }
  /// The local x of each leaf: left, second left, right, second right.
  std::array<float, 4> Leaves() {
    ElvatorController& e = Elevator();
    return {e.elvatorL->GetTransform().LocalPosition().x, e.elvatorL1->GetTransform().LocalPosition().x,
            e.elvatorR->GetTransform().LocalPosition().x, e.elvatorR1->GetTransform().LocalPosition().x};
  }
  // Both leaves of a side share one expected x, so a leaf that lags its partner fails.
  void ExpectLeaves(float left, float right, float tolerance) {
    const std::array<float, 4> x = Leaves();
    EXPECT_NEAR(x[0], left, tolerance);
    EXPECT_NEAR(x[1], left, tolerance);
    EXPECT_NEAR(x[2], right, tolerance);
    EXPECT_NEAR(x[3], right, tolerance);
  }
  float CarHeight() { return Elevator().elvator->GetTransform().LocalPosition().y; }
};

TEST_F(ElvatorControllerTest, TheDoorsSlideApartAndBackInHalfASecondAtAnEvenPace) {
  StartYard();
  Elevator().OpeenElvator();
  Seconds(0.25f);
  ExpectLeaves(-0.25f, 0.25f, 0.02f);  // linear: half way at half time
  // 0.6 s in total, past the 0.5 s slide, so the tight tolerance tests the resting place.
  Seconds(0.35f);
  ExpectLeaves(-0.5f, 0.5f, 1e-4f);
  Elevator().CloseElvator();
  Seconds(0.6f);
  ExpectLeaves(0, 0, 1e-4f);
}

TEST_F(ElvatorControllerTest, TheCarRisesTenAtThreeUnitsASecond) {
  StartYard();
  Elevator().UpElvator();
  Seconds(1);
  EXPECT_NEAR(CarHeight(), 3, 0.06f);
  // Ten units at 3 a second take about 3.33 s; 3.5 s have now passed.
  Seconds(2.5f);
  EXPECT_NEAR(CarHeight(), 10, 1e-4f);
  Seconds(0.5f);
  EXPECT_NEAR(CarHeight(), 10, 1e-4f) << "and stops there";
}

TEST_F(ElvatorControllerTest, AResetStageHasTheDoorsShutAndTheCarDownWhateverWasMoving) {
  StartYard();
  Elevator().OpeenElvator();
  Elevator().UpElvator();
  // Stops mid-motion: the doors need 0.5 s and the car over 3 s.
  Seconds(0.3f);
  ResetStage();
  ExpectLeaves(0, 0, 1e-5f);
  EXPECT_NEAR(CarHeight(), 0, 1e-5f);
  // Long enough for a surviving slide or rise to show.
  Seconds(0.5f);
  ExpectLeaves(0, 0, 1e-5f);
  EXPECT_NEAR(CarHeight(), 0, 1e-5f) << "nothing left moving";
}

}  // namespace
}  // namespace sa::test
