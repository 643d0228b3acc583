/*
 * Covers the corner button and the two panels it opens: settings before the stage runs, pause once
 * it does, as told by Menu().settingType. Controls are tapped through scripted touches at their
 * laid-out centre, and the tests wait out a panel's entrance before using what is on it. The
 * results are read from the game state, the time scale, the target counts and the stored progress
 * values.
 */
#include <gmock/gmock.h>

#include "HudFixture.h"
#include "core/Utility.h"
#include "platform/device/Haptics.h"
#include "progress/Progress.h"

namespace sa {
namespace {

class PauseSettingsTest : public test::HudFixture {
 protected:
  // Looks the button up under the HUD's root, so the scene must be loaded first.
  GameObject& Corner() { return HudObject("Top/Corner"); }
};

TEST_F(PauseSettingsTest, PauseDuringSlowMotionFreezesTimeAndResumesAtNormalSpeed) {
  LoadWith("OneGroup");
  StartStage();
  ASSERT_EQ(Menu().settingType, SettingType::Puase) << "once the stage runs the corner button pauses";
  // Slow motion is set by hand so that the value after resuming tells the two possible outcomes
  // apart: a restored earlier scale would fail the check for 1.
  Utility::SetTimeScale(Utility::slowTimeScale);
  Tap(Corner());
  ASSERT_TRUE(Pause().isOpen);
  EXPECT_FLOAT_EQ(TimeScale(), 0);
  EXPECT_EQ(Game().state, PlayerState::Setting);

  // The panel pops in on real time although game time stands still.
  Seconds(0.8f);
  for (const Ref<Image>& element : {Pause().title, Pause().abort, Pause().resume}) {
    EXPECT_TRUE(element->GetGameObject().ActiveSelf());
    EXPECT_NEAR(ScaleX(element->GetGameObject()), 1, 1e-4f) << element->GetGameObject().Name();
  }

  Tap(Pause().resume->GetGameObject());
  EXPECT_FALSE(Pause().isOpen);
  EXPECT_FLOAT_EQ(TimeScale(), 1) << "not the slow motion from before";
  EXPECT_EQ(Game().state, PlayerState::Game);
  EXPECT_FALSE(Pause().panel->ActiveSelf());
}

TEST_F(PauseSettingsTest, PauseIsRefusedWhileTheClearedPanelIsOpen) {
  LoadWith("OneGroup");
  StartStage();
  ClearWith({"Group1/Target1", "Group1/Target2"});
  ASSERT_TRUE(Cleared().isOpen);
  const PlayerState before = Game().state;
  // Called directly and not through the corner button, so the refusal has to come from OpenPaenl
  // itself. The time scale and the state are checked as well, because a refused opening must not
  // leave the game frozen or in the Setting state.
  Pause().OpenPaenl();
  EXPECT_FALSE(Pause().isOpen);
  EXPECT_FALSE(Pause().panel->ActiveSelf());
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  EXPECT_EQ(Game().state, before);
}

TEST_F(PauseSettingsTest, TheRestartControlFadesToBlackAndResetsTheStage) {
  LoadWith("OneGroup");
  StartStage();
  Tap(Corner());
  Seconds(0.8f);
  // Gives the reset something to undo: without a counted hit, a total of 0 at the end would prove
  // nothing.
  TargetAt("Group1/Target1").Hit();
  ASSERT_EQ(Targets().totalDieCount, 1);
  Tap(Pause().abort->GetGameObject());
  // Time runs again as soon as the control is tapped, while the hidden panel and the reset stage
  // are only checked a second later, after the fade.
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  Seconds(1);
  EXPECT_FALSE(Pause().panel->ActiveSelf());
  EXPECT_EQ(Targets().totalDieCount, 0) << "the stage was reset";
  EXPECT_EQ(Targets().targetCount, 2);
  EXPECT_EQ(Game().state, PlayerState::Menu);
  EXPECT_EQ(Menu().settingType, SettingType::Setting);
}

TEST_F(PauseSettingsTest, TheFirstPressOnTheHapticToggleOfAFreshInstallSwitchesVibrationOff) {
  // The switch is shown only where something can vibrate: a machine with a rumbling gamepad.
  engine.SetHaptics(std::make_unique<RecordingHaptics>(true));
  LoadWith("OneGroup");
  ASSERT_EQ(Menu().settingType, SettingType::Setting)
      << "before the stage the corner button opens the settings";
  Tap(Corner());
  ASSERT_TRUE(Settings().isOn);
  EXPECT_EQ(Game().state, PlayerState::Setting);
  Seconds(0.6f);
  GameObject& haptic = HudObject("SettingPanel/Body/Haptic");
  EXPECT_EQ(haptic.FindChild("State")->GetComponent<Text>()->GetText(), "ON");

  Tap(haptic);
  // The stored value is inverted: 1 means switched off and 0 means on. A fresh install reads as 0,
  // which is why the toggle starts at ON.
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::Haptic), 1);
  EXPECT_EQ(haptic.FindChild("State")->GetComponent<Text>()->GetText(), "OFF");
  // The cast holds only because this test installed a RecordingHaptics itself.
  auto& vibration = static_cast<RecordingHaptics&>(engine.GetHaptics());
  // Counted after the tap, so anything played up to then does not blur the check that HpaTic adds
  // nothing.
  const std::size_t played = vibration.Played().size();
  Game().HpaTic(HapticPattern::Success);
  EXPECT_EQ(vibration.Played().size(), played) << "vibration stopped";
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::Sound), 0) << "the other toggles are untouched";

  // Closed and opened again, the toggle still shows what is stored.
  Tap(*Settings().close);
  EXPECT_EQ(Game().state, PlayerState::MenuWait);
  Seconds(0.5f);
  Tap(Corner());
  Seconds(0.6f);
  EXPECT_EQ(haptic.FindChild("State")->GetComponent<Text>()->GetText(), "OFF");
  Tap(haptic);
  // Get alone cannot tell a stored 0 from a value that was never written, so Has checks that the
  // key exists.
  EXPECT_TRUE(Progress(engine.Settings()).Has(Progress::Haptic)) << "the switch back on is stored too";
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::Haptic), 0);
  Game().HpaTic(HapticPattern::Success);
  EXPECT_EQ(vibration.Played().size(), played + 1);
}

}  // namespace
}  // namespace sa
