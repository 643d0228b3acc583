/*
 * Checks what the equipped skin changes about a shot: the pooled object, the sound, the spin and
 * the model in the hand. The table test asks `PlayerController::WeaponOf` directly and needs no
 * world. The other tests start a range with a skin, give the player a path, call `Fire` and then
 * read the fired object, the sound log, the haptics and the tweens. Spin and whistles go on after
 * `Fire` returns, so those checks let game time run first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "aiming/PlayerController.h"
#include "aiming/WeaponController.h"
#include "platform/base/Math.h"
#include "progress/Progress.h"
#include "support/AgentFixture.h"

namespace sa::test {
namespace {

struct WeaponCase {
  int skin;
  const char* pool;
  const char* sound;
  float volume;
};

class WeaponTableTest : public ::testing::TestWithParam<WeaponCase> {};

TEST_P(WeaponTableTest, SkinChoosesTheFiredObjectItsSoundAndVolume) {
  const WeaponCase& expected = GetParam();
  const WeaponShot shot = PlayerController::WeaponOf(expected.skin);
  EXPECT_EQ(shot.pool, expected.pool);
  EXPECT_EQ(shot.sound, expected.sound);
  EXPECT_FLOAT_EQ(shot.volume, expected.volume);
}

// Skins 0 to 14 are each listed. Below and above them, -1, 15 and 99 must give the same plain
// pistol shot as skin 0 and not fail.
INSTANTIATE_TEST_SUITE_P(
    UseSkin, WeaponTableTest,
    ::testing::Values(
        WeaponCase{0, "PlayerBullet", "Pistol", 1.0f}, WeaponCase{1, "PlayerBullet", "Pistol", 1.0f},
        WeaponCase{2, "PlayerBullet", "Pistol", 1.0f}, WeaponCase{3, "PlayerBullet", "Pistol", 1.0f},
        WeaponCase{4, "PlayerBullet", "Revolver", 1.0f}, WeaponCase{5, "PlayerBullet", "Revolver", 1.0f},
        WeaponCase{6, "Dumbel", "Pistol", 1.0f}, WeaponCase{7, "Shuriken", "Pistol", 1.0f},
        WeaponCase{8, "AXE", "Wind", 1.0f}, WeaponCase{9, "Kukri", "Pistol", 1.0f},
        WeaponCase{10, "PlayerBullet", "Revolver", 1.0f}, WeaponCase{11, "PlayerBullet", "Revolver", 1.0f},
        WeaponCase{12, "Nunchaku", "Pistol", 1.0f}, WeaponCase{13, "PlayerBullet", "Slienced", 1.0f},
        WeaponCase{14, "PlayerBullet", "SliverBullet", 1.3f}, WeaponCase{15, "PlayerBullet", "Pistol", 1.0f},
        WeaponCase{-1, "PlayerBullet", "Pistol", 1.0f}, WeaponCase{99, "PlayerBullet", "Pistol", 1.0f}),
    [](const auto& info) {
      // A test name may not contain a minus sign, so skin -1 becomes `SkinMinus1`.
      return "Skin" + std::string(info.param.skin < 0 ? "Minus" : "") +
             std::to_string(info.param.skin < 0 ? -info.param.skin : info.param.skin);
    });

/// What one skin's shot looks and sounds like when it leaves the gun.
struct ShotCase {
  const char* name;
  int skin;
  const char* pool;
  const char* firingSound;  ///< nullptr for a thrown weapon, which plays none
  // Thrown objects carry a child that spins, and they whistle in flight.
  bool thrown;
};

class FiringBySkinTest : public AgentFixture, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(FiringBySkinTest, FiresThePooledObjectWithItsSoundOrSpinAndWhistle) {
  const ShotCase& shot = GetParam();
  StartRange(shot.skin);
  // Toward +x, where nothing stands.
  SetPath({{1, GunHeight, -4}, {4, GunHeight, -4}, {8, GunHeight, -4}});
  // Counts are taken before the shot, so whatever starting the range played or logged does not
  // matter.
  const std::size_t hapticsBefore = static_cast<RecordingHaptics&>(engine.GetHaptics()).Played().size();
  const std::size_t soundsBefore = log->started.size();

  Player().Fire();

  ASSERT_EQ(Player().playerBullet.size(), 1u);
  GameObject& fired = Shot();
  EXPECT_EQ(fired.Name(), shot.pool);
  EXPECT_TRUE(fired.ActiveSelf());
  // The shot appears at the path's first point, not at the gun.
  EXPECT_TRUE(math::ApproxEqual(fired.GetTransform().Position(), {1, GunHeight, -4}));
  // The agent is ready again as soon as `Fire` returns, while the shot is still on its way.
  EXPECT_EQ(Player().state, STATE::IDLE);
  const auto& haptics = static_cast<RecordingHaptics&>(engine.GetHaptics()).Played();
  ASSERT_EQ(haptics.size(), hapticsBefore + 1);
  EXPECT_EQ(haptics.back(), static_cast<int>(HapticPattern::Success));
  const auto flashes = OutOf("Bullet");
  ASSERT_EQ(flashes.size(), 1u) << "one muzzle flash per shot";
  // The flash belongs to the gun in use, unlike the fired object, which stands on the path.
  EXPECT_TRUE(math::ApproxEqual(flashes[0]->GetTransform().Position(), Hands().GetGun().Position()));

  if (shot.firingSound) {
    ASSERT_EQ(log->started.size(), soundsBefore + 1);
    EXPECT_EQ(log->started.back().clip, shot.firingSound);
    // Skin 14 shows the cap: its table volume is 1.3, yet it is logged as 1.
    EXPECT_FLOAT_EQ(log->started.back().volume, 1.0f) << "volumes above 1 are heard at full volume";
  } else {
    // Thrown skins do have a sound in the table, such as `Wind` for skin 8, but `Fire` starts none
    // of them. The whistles come later, as time runs.
    EXPECT_EQ(log->started.size(), soundsBefore) << "a thrown weapon plays no firing sound";
  }
  // An assertion, because the checks on thrown weapons go on to use child 0.
  ASSERT_EQ(fired.ChildCount() > 0, shot.thrown);
  if (shot.thrown) {
    EXPECT_TRUE(engine.Tweens().IsTweening(fired.Child(0).GetTransform())) << "spins";
  }

  // Long enough for the whole series of whistles, which is counted below.
  Seconds(2);
  const auto winds = Sounds("Wind");
  if (!shot.thrown) {
    EXPECT_TRUE(winds.empty());
    return;
  }
  ASSERT_EQ(winds.size(), static_cast<std::size_t>(PlayerController::WindCount));
  for (std::size_t i = 1; i < winds.size(); ++i) {
    // A whistle can only start on a frame, so each gap may be off by one frame.
    EXPECT_NEAR(winds[i].gameTime - winds[i - 1].gameTime, PlayerController::WindInterval, 1.0 / 60 + 1e-4);
  }
  // Nine gaps together get the same one-frame tolerance as a single gap, so rounding each whistle
  // to a frame must not add up into drift.
  EXPECT_NEAR(winds.back().gameTime - winds.front().gameTime, 9 * PlayerController::WindInterval,
              1.0 / 60 + 1e-4);
  EXPECT_FLOAT_EQ(winds.front().volume, 1.0f) << "whistled at 1.2, heard at full volume";
  EXPECT_TRUE(engine.Tweens().IsTweening(fired.Child(0).GetTransform())) << "spins for as long as it flies";
}

// One skin for each kind of firing sound, several thrown ones, and 42, which is outside the table
// and has to fire like the pistol.
INSTANTIATE_TEST_SUITE_P(Skins, FiringBySkinTest,
                         ::testing::Values(ShotCase{"Pistol", 0, "PlayerBullet", "Pistol", false},
                                           ShotCase{"Revolver", 4, "PlayerBullet", "Revolver", false},
                                           ShotCase{"Silenced", 13, "PlayerBullet", "Slienced", false},
                                           ShotCase{"SilverBullet", 14, "PlayerBullet", "SliverBullet",
                                                    false},
                                           ShotCase{"Dumbbell", 6, "Dumbel", nullptr, true},
                                           ShotCase{"Axe", 8, "AXE", nullptr, true},
                                           ShotCase{"Nunchaku", 12, "Nunchaku", nullptr, true},
                                           ShotCase{"OutOfTable", 42, "PlayerBullet", "Pistol", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpinCase {
  const char* name;
  bool rightGun;
  // Sign of the turn about the local X axis: positive for the right gun, negative for the left.
  float sign;
};

class SpinDirectionTest : public AgentFixture, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinDirectionTest, ThrownWeaponTumblesForwardForTheRightGunAndBackForTheLeft) {
  StartRange(7);
  // Exactly one gun is switched on, since the active gun decides which hand counts as firing; the
  // assertion below confirms it before the shot.
  Hands().leftGuns->GetGameObject().SetActive(!GetParam().rightGun);
  Hands().rightGuns->GetGameObject().SetActive(GetParam().rightGun);
  ASSERT_EQ(Hands().IsRightGun(), GetParam().rightGun);
  SetPath({{1, GunHeight, -4}, {8, GunHeight, -4}});
  Player().Fire();
  const Transform& blade = Shot().Child(0).GetTransform();
  // The blade starts unturned, so the angle measured later comes from the spin alone.
  ASSERT_TRUE(math::ApproxEqual(blade.LocalEulerAngles(), {0, 0, 0}));

  Frames(4);
  // Four frames of 1/60 s into a 0.3 s turn of 360 degrees.
  const float degrees = GetParam().sign * 360.0f * (4.0f / 60.0f) / PlayerController::SpinPeriod;
  // That is 360 * 0.0667 / 0.3 = 80 degrees, or -80 for the left gun. It is far from a full or
  // half turn, so the direction can be told apart.
  const Quat expected = math::AngleAxis(degrees, math::Right);
  // A quaternion and its negative are the same rotation, hence the absolute value. Turning the
  // wrong way would give cos(80 degrees), about 0.17, and fail.
  EXPECT_NEAR(std::abs(glm::dot(blade.LocalRotation(), expected)), 1.0f, 1e-4f)
      << "local Euler angles " << blade.LocalEulerAngles().x << ", " << blade.LocalEulerAngles().y << ", "
      << blade.LocalEulerAngles().z;
}

INSTANTIATE_TEST_SUITE_P(Hands, SpinDirectionTest,
                         ::testing::Values(SpinCase{"Right", true, 1}, SpinCase{"Left", false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

class WeaponModelTest : public AgentFixture {};

// Both hands are checked, although only one may be firing, because each keeps its own list of
// models and its own current skin.
TEST_F(WeaponModelTest, EachHandShowsOnlyTheEquippedSkinsModelAndFollowsASkinChange) {
  StartRange(9);
  for (WeaponController* hand : {Hands().leftGuns.Get(), Hands().rightGuns.Get()}) {
    ASSERT_NE(hand, nullptr);
    // Fifteen models match skins 0 to 14; the size is asserted first because index 9 is read
    // below.
    ASSERT_EQ(hand->skins.size(), 15u);
    for (std::size_t i = 0; i < hand->skins.size(); ++i) EXPECT_EQ(hand->skins[i]->ActiveSelf(), i == 9) << i;
    EXPECT_EQ(hand->currentSkin.Get(), hand->skins[9].Get());
  }
  // The saved setting and the skin passed to the player are changed together, so the two agree
  // whichever one the hands read.
  Progress(engine.Settings()).Set(Progress::UseSkin, 14);
  Player().UpdateSkin(render::Material{.color = {0.2f, 0.3f, 0.4f, 1}}, 14);
  for (WeaponController* hand : {Hands().leftGuns.Get(), Hands().rightGuns.Get()}) {
    // Model 9 has to go off as well as 14 come on, so the whole list is checked again.
    for (std::size_t i = 0; i < hand->skins.size(); ++i)
      EXPECT_EQ(hand->skins[i]->ActiveSelf(), i == 14) << i;
  }
}

}  // namespace
}  // namespace sa::test
