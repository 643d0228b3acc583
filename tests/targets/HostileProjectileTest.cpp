/*
 * Follows hostile bullets from the shot to what they hit, for armed targets and for gunmen set off
 * by an interaction. Targets are made to shoot through Fire() and gunmen through OnInteraction();
 * the tests then advance frames or seconds and read the pools, the sounds and the stage. They also
 * cover what surrounds a shot: the fan of a volley, the gunman's fall, his handler, the return of
 * a bullet to its pool and the retry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TargetsFixture.h"
#include "targets/FireDieController.h"
#include "targets/MonsterBulletController.h"
#include "targets/PeopleController.h"
#include "targets/TargetController.h"

namespace sa::test {
namespace {

using HostileProjectileTest = TargetsFixture;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

struct FlightCase {
  const char* name;
  bool shooterKilledInFlight;
  bool agentDies;
};
// GoogleTest finds this by argument type and prints the case's name in failure messages instead of
// its raw bytes.
void PrintTo(const FlightCase& flight, std::ostream* out) { *out << flight.name; }

// TEST_P needs a fixture that carries the parameter; the plain tests below keep using
// HostileProjectileTest.
class TargetBulletFlight : public TargetsFixture, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(TargetBulletFlight, KillsTheAgentOnlyWhileItsShooterLives) {
  Play("Shooter");
  // The target that never fires on its own shoots once, by hand.
  auto& shooter = At<TargetController>("Group1/Calm");
  shooter.curveX = 3;
  shooter.Fire();
  ASSERT_EQ(InUse("MonsterBullet"), 1);
  // Lets the bullet leave the gun but not arrive, so the death below falls in mid-flight.
  Frames(10);
  if (GetParam().shooterKilledInFlight) shooter.Death();
  Seconds(1.5f);
  EXPECT_EQ(StageFailed(), GetParam().agentDies);
}

INSTANTIATE_TEST_SUITE_P(Targets, TargetBulletFlight,
                         ::testing::Values(FlightCase{"ShooterAlive", false, true},
                                           FlightCase{"ShooterKilledMidAir", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileProjectileTest, TargetBulletIsTheShootersAndReturnsToItsPool) {
  Play("Shooter");
  auto& shooter = At<TargetController>("Group1/Calm");
  shooter.Fire();
  GameObject* bullet = nullptr;
  // The pool's idle copies are in the list too, so the active one has to be picked out; one shot
  // was fired, so there is one to find.
  for (GameObject* copy : Copies("MonsterBullet")) bullet = copy->ActiveSelf() ? copy : bullet;
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->GetComponent<MonsterBulletController>()->enemy.Get(), &shooter);
  Seconds(2.1f);
  EXPECT_FALSE(bullet->ActiveSelf()) << "back in its pool 2 s after it was fired";
}

/// Fan step and height jitter of a volley bullet, read from the way it flies from the gun.
struct Spread {
  float step;
  float jitter;
};

// Dividing the sideways and upward distances by the distance ahead makes them independent of how
// far the bullet has flown, and dividing by FanStep turns the sideways ratio into a step number: a
// ratio of -2 * FanStep gives -2. The bullet must already have moved forward, or ahead would be
// zero.
Spread SpreadOf(const GameObject& bullet, const Vec3& gun, const Transform& gunman) {
  const Vec3 flown = bullet.GetTransform().Position() - gun;
  const float ahead = glm::dot(flown, gunman.Forward());
  return {glm::dot(flown, gunman.Right()) / ahead / FireDieController::FanStep, flown.y / ahead};
}

TEST_F(HostileProjectileTest, GunmanOfTwelveFiresTheStraightOneSixLeftAndFiveRight) {
  Play("Gunmen", false);
  auto& gunman = At<FireDieController>("Volley");
  // Read before the interaction, because firing drops the gunman and his gun may move with him.
  const Vec3 gun = gunman.gun->GetTransform().Position();
  gunman.OnInteraction();
  EXPECT_TRUE(Contains(SoundsPlaying(), "ShotGun"));
  EXPECT_FALSE(Contains(SoundsPlaying(), "Pistol"));
  const std::vector<GameObject*> bullets = Copies("DieManBullet");
  ASSERT_EQ(bullets.size(), 12u);
  // Twelve copies and twelve in use: none is an idle spare, so every entry of the list can be
  // measured.
  ASSERT_EQ(InUse("DieManBullet"), 12);

  Frames(6);
  int left = 0;
  int right = 0;
  for (std::size_t i = 0; i < bullets.size(); ++i) {
    // By index, the steps are 0, then -1, 0, -2, 1, -3, 2, -4, 3, -5, 4, -6.
    const Spread spread = SpreadOf(*bullets[i], gun, gunman.GetTransform());
    // Odd bullets take -1, -2, -3… steps, even ones (after the first) 0, 1, 2…
    const float expected = i == 0       ? 0.0f
                           : i % 2 == 1 ? -static_cast<float>((i + 1) / 2)
                                        : static_cast<float>(i / 2 - 1);
    EXPECT_NEAR(spread.step, expected, 1e-3) << "bullet " << i;
    if (i == 0) {
      EXPECT_NEAR(spread.jitter, 0, 1e-5) << "the first flies straight along the gun";
    } else {
      // The height is random, so only its limit can be checked.
      EXPECT_LE(std::abs(spread.jitter), FireDieController::HeightJitter + 1e-4) << "bullet " << i;
      (i % 2 == 1 ? left : right) += 1;
    }
  }
  // Odd indexes 1 to 11 make six and even ones 2 to 10 make five; bullet 2 counts as right
  // although its step is 0.
  EXPECT_EQ(left, 6);
  EXPECT_EQ(right, 5);
}

TEST_F(HostileProjectileTest, ShotGunmanDropsTellsHisHandlerAndFiresOnlyOnce) {
  Play("Gunmen", false);
  auto& gunman = At<FireDieController>("Trio");
  ASSERT_TRUE(gunman.line && gunman.gun && gunman.look && gunman.effect && gunman.ragdoll);
  EXPECT_TRUE(gunman.line->ActiveSelf()) << "he stands aiming";
  EXPECT_FALSE(Ragdolled(*gunman.ragdoll));

  gunman.OnInteraction();
  EXPECT_TRUE(gunman.isUse);
  EXPECT_EQ(InUse("DieManBullet"), 3);
  EXPECT_TRUE(Contains(SoundsPlaying(), "Pistol"));
  EXPECT_FALSE(gunman.line->ActiveSelf());
  EXPECT_TRUE(gunman.effect->ActiveSelf());
  EXPECT_EQ(Targets().interactionTarget.Get(), gunman.look.Get()) << "the camera follows his fall";
  EXPECT_TRUE(Ragdolled(*gunman.ragdoll));
  EXPECT_FALSE(gunman.ragdoll->GetGameObject().GetComponent<Animator>()->IsEnabled());

  // isUse is already set, so this call must leave the pool as it was.
  gunman.OnInteraction();
  EXPECT_EQ(InUse("DieManBullet"), 3) << "a second shot fires nothing";

  // A second gunman shows the handler at work: "Sign" is visible until his interaction hides it.
  auto& volley = At<FireDieController>("Volley");
  ASSERT_TRUE(CurrentStage().GetGameObject().FindChild("Sign")->ActiveSelf());
  volley.OnInteraction();
  EXPECT_FALSE(CurrentStage().GetGameObject().FindChild("Sign")->ActiveSelf())
      << "his handler hid its object";
}

TEST_F(HostileProjectileTest, RetryStandsTheGunmanUpReadyToFireAgain) {
  Play("Gunmen", false);
  auto& gunman = At<FireDieController>("Trio");
  gunman.OnInteraction();
  Stages().ReTry();
  Frames(1);
  EXPECT_FALSE(gunman.isUse);
  EXPECT_TRUE(gunman.line->ActiveSelf());
  EXPECT_FALSE(gunman.effect->ActiveSelf());
  EXPECT_TRUE(gunman.ragdoll->GetGameObject().GetComponent<Animator>()->IsEnabled());
  for (const Ref<Rigidbody>& part : gunman.ragdoll->ragdoolRigidbody) EXPECT_TRUE(part->IsKinematic());
}

TEST_F(HostileProjectileTest, GunmansBulletKillsATargetAndOneThroughABystanderFailsTheStage) {
  Play("Gunmen", false);
  auto& victim = At<TargetController>("Victim");
  auto& passer = At<PeopleController>("Passer");
  // The target comes first, because the shot through the bystander fails the stage and would spoil
  // the check that a killed target does not.
  At<FireDieController>("AtTarget").OnInteraction();
  Seconds(0.8f);
  EXPECT_TRUE(victim.isDie);
  EXPECT_FALSE(StageFailed());

  At<FireDieController>("AtBystander").OnInteraction();
  Seconds(0.8f);
  EXPECT_TRUE(Ragdolled(*passer.ragdoll));
  EXPECT_TRUE(StageFailed());
}

TEST_F(HostileProjectileTest, GunmansBulletKillsTheAgent) {
  Play("GunmanAtAgent", false);
  At<FireDieController>("Facing").OnInteraction();
  Seconds(1);
  EXPECT_TRUE(StageFailed());
}

}  // namespace
}  // namespace sa::test
