#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "aiming/DrawCurveShotController.h"
#include "bot/Autoplayer.h"
#include "core/GameController.h"
#include "core/Stage.h"
#include "core/StageManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "screens/PlayedScreen.h"
#include "ui/AgentSkinPanel.h"
#include "ui/FailedPanel.h"
#include "ui/MainUiController.h"
#include "ui/MenuUiController.h"
#include "ui/PausePanel.h"
#include "ui/ShownScreen.h"
#include "ui/SkinButton.h"
#include "ui/SkinController.h"
#include "ui/SuccessedPennel.h"
#include "ui/UiControls.h"

// Each test plays a fresh game to one screen, as a player gets there, takes the picture and
// reads it where the interface's layout of that frame put each element the screen must show.
namespace sa::screens::test {
namespace {

/// The game played to `screen`; the test fails (and stops) when the screen cannot be reached.
/// The checks take elements by pointer, so a missing one fails the check that names it.
class ScreenTest : public ::testing::Test {
 protected:
  void PlayTo(app::Screen screen, int stage = 0) {
    auto played = PlayedScreen::Play(screen, stage);
    ASSERT_TRUE(played) << played.GetError().message;
    game = std::move(played).Value();
    probe = std::make_unique<LayoutProbe>(game->Probe());
    RecordProperty("picture", game->PicturePath());
  }

  ::testing::AssertionResult Shows(const Image* element, float tolerance = 0.04f) const {
    if (!element) return ::testing::AssertionFailure() << "no such image";
    return probe->Shows(*element, tolerance);
  }
  ::testing::AssertionResult Marks(const UiGraphic* element) const {
    if (!element) return ::testing::AssertionFailure() << "no such graphic";
    return probe->Marks(*element);
  }
  ::testing::AssertionResult DoesNotShow(const Image* element) const {
    if (!element) return ::testing::AssertionFailure() << "no such image";
    return probe->DoesNotShow(*element);
  }

  /// The image on `object` (a control's face, a panel's backing), or nullptr.
  static const Image* ImageOf(const GameObject* object) {
    return object ? object->GetComponent<Image>() : nullptr;
  }
  static const Image* ImageOf(const Component* component) {
    return component ? ImageOf(&component->GetGameObject()) : nullptr;
  }
  /// The graphic of `path` below `root`, or nullptr.
  template <typename Graphic>
  static const Graphic* Below(const GameObject* root, const std::string& path) {
    const GameObject* found = root ? root->FindChild(path) : nullptr;
    return found ? found->GetComponent<Graphic>() : nullptr;
  }
  template <typename Graphic>
  static const Graphic* Below(const Component* root, const std::string& path) {
    return root ? Below<Graphic>(&root->GetGameObject(), path) : nullptr;
  }
  /// Share of the slider's track its fill covers in the layout, along x.
  static float FillShare(const Slider& slider) {
    const UiRect* fill = slider.FillRect();
    const UiRect* track = slider.GetGameObject().GetComponent<UiRect>();
    if (!fill || !track) return -1;
    return fill->ScreenBounds().Size().x / track->ScreenBounds().Size().x;
  }
  MenuUiController& Menu() { return *MenuUiController::Instance(); }
  MainUiController& Hud() { return *MainUiController::Instance(); }

  std::unique_ptr<PlayedScreen> game;
  std::unique_ptr<LayoutProbe> probe;
};

TEST_F(ScreenTest, TheTitleShowsItsNameTheStartControlTheMenuBarAndTheCorners) {
  PlayTo(app::Screen::Title);
  MenuUiController& menu = Menu();
  const ShownScreen shown = ShownScreen::Now();
  EXPECT_EQ(shown.screen, UiScreen::Title);
  EXPECT_TRUE(Marks(menu.title.Get()));
  EXPECT_TRUE(Marks(Below<Text>(menu.title.Get(), "Name")));
  EXPECT_TRUE(Shows(ImageOf(shown.advance))) << "the start control leads on";
  EXPECT_TRUE(Marks(Below<Text>(shown.advance, "Label")));
  EXPECT_TRUE(Shows(ImageOf(menu.skinButton.Get())));
  EXPECT_TRUE(Marks(Below<Text>(menu.skinButton.Get(), "Label")));
  // The corner button's backing, and its face showing the settings before a stage.
  const GameObject* corner = menu.settingAndPause ? menu.settingAndPause->GetGameObject().Parent() : nullptr;
  EXPECT_TRUE(Shows(ImageOf(corner)));
  EXPECT_EQ(menu.settingType, SettingType::Setting);
  EXPECT_TRUE(Marks(menu.settingAndPause.Get()));
  EXPECT_TRUE(Marks(menu.mission.Get()));
  EXPECT_EQ(menu.mission->GetText(), "1");
  EXPECT_TRUE(Shows(ImageOf(Hud().money->GetGameObject().Parent())));
  EXPECT_TRUE(Marks(Hud().money.Get()));
  // The prompt waits for the start control, and nothing of play is up yet.
  EXPECT_TRUE(DoesNotShow(menu.start.Get()));
  EXPECT_FALSE(Hud().range->GetGameObject().IsActiveInHierarchy());
}

TEST_F(ScreenTest, MidStrokeTheDotFollowsTheFingerInItsRangeAndTheInkGaugeShowsWhatIsLeft) {
  // Level 2: on level 1 the hint card over the field hides the lower half of the ink gauge.
  PlayTo(app::Screen::Stroke, 2);
  EXPECT_EQ(ShownScreen::Now().screen, UiScreen::Play);
  MainUiController& hud = Hud();
  EXPECT_TRUE(Shows(ImageOf(hud.dot.Get())));
  EXPECT_TRUE(Marks(ImageOf(hud.range.Get())));
  const bot::Autoplayer* player = game->Capture().Player();
  ASSERT_NE(player, nullptr);
  const Vec2 finger = player->Finger().Position();
  const Vec2 centre = hud.dot->ScreenBounds().Center();
  EXPECT_NEAR(centre.x, finger.x, 2) << "the dot is laid out under the finger";
  EXPECT_NEAR(centre.y, finger.y, 2);

  // The gauge's fill is laid out and drawn for the ink the stroke has left.
  const Slider& ink = *Menu().ink;
  EXPECT_GT(ink.NormalizedValue(), 0.0f);
  EXPECT_NEAR(FillShare(ink), ink.NormalizedValue(), 0.02f);
  EXPECT_TRUE(Shows(ImageOf(ink.FillRect())));

  EXPECT_EQ(Menu().settingType, SettingType::Puase) << "in play the corner pauses";
  EXPECT_TRUE(Marks(Menu().settingAndPause.Get()));
  EXPECT_TRUE(DoesNotShow(ImageOf(Menu().missionButton.Get())));
  EXPECT_TRUE(DoesNotShow(ImageOf(Menu().skinButton.Get())));
}

TEST_F(ScreenTest, TheClearedPanelShowsTheLevelTheGaugeTheRewardAndBothWaysOn) {
  PlayTo(app::Screen::Cleared);
  const ShownScreen shown = ShownScreen::Now();
  EXPECT_EQ(shown.screen, UiScreen::Cleared);
  const SuccessedPennel& panel = *SuccessedPennel::Instance();
  const GameObject* body = panel.defaultPanel.Get();
  EXPECT_TRUE(Shows(Below<Image>(body, "Card")));
  EXPECT_TRUE(Marks(Below<Image>(body, "Header")));
  EXPECT_TRUE(Marks(Below<Text>(body, "Complete")));
  EXPECT_TRUE(Marks(panel.currentStage.Get()));
  EXPECT_EQ(panel.currentStage->GetText(), "1");
  EXPECT_TRUE(Marks(panel.getMoney.Get()));
  EXPECT_TRUE(Marks(panel.percentage.Get()));
  EXPECT_EQ(panel.percentage->GetText(), "35%");
  // Level 1 fills a third of the gauge, and the fill is laid out and drawn to match.
  EXPECT_NEAR(FillShare(*panel.gague), 0.35f, 0.02f);
  EXPECT_TRUE(Shows(ImageOf(panel.gague->FillRect())));
  EXPECT_TRUE(Shows(ImageOf(panel.nextRVMissionBtn.Get()))) << "the triple offer";
  EXPECT_TRUE(Marks(Below<Text>(panel.nextRVMissionBtn.Get(), "Amount")));
  EXPECT_EQ(shown.advance, panel.nextMissionBtn.Get()) << "the plain next control leads on";
  EXPECT_TRUE(Shows(ImageOf(shown.advance)));
  EXPECT_TRUE(Marks(Below<Text>(shown.advance, "Label")));
  // The coin badge outside the card has slid in from the left edge.
  EXPECT_TRUE(Shows(ImageOf(panel.cp.Get())));
  EXPECT_GT(panel.cp->ScreenBounds().min.x, 0);
}

TEST_F(ScreenTest, TheFailedPanelShowsTheBannerTheLevelBothControlsAndWhoShotTheAgent) {
  PlayTo(app::Screen::Failed);
  const ShownScreen shown = ShownScreen::Now();
  EXPECT_EQ(shown.screen, UiScreen::Failed);
  const FailedPanel& panel = *MainUiController::FailurePanel();
  EXPECT_TRUE(Shows(panel.stageFailedBacgkround.Get()));
  EXPECT_TRUE(Marks(panel.failed.Get())) << "the banner, under its label";
  EXPECT_TRUE(Marks(Below<Text>(panel.failed.Get(), "Label")));
  EXPECT_TRUE(Marks(panel.mission.Get())) << "the level plate, under its caption";
  EXPECT_TRUE(Marks(panel.level.Get()));
  EXPECT_EQ(panel.level->GetText(), "1");
  EXPECT_EQ(shown.advance, &panel.button->GetGameObject()) << "the retry control leads on";
  EXPECT_TRUE(Shows(ImageOf(shown.advance)));
  EXPECT_TRUE(Marks(Below<Text>(shown.advance, "Label")));
  EXPECT_TRUE(Shows(panel.rvButton.Get())) << "the skip control";
  EXPECT_TRUE(Marks(Below<Text>(panel.rvButton.Get(), "Label")));

  // A target's bullet ended the attempt: the panel says so and names the one who fired.
  const FailCause& cause = StageManager::Instance()->failCause;
  ASSERT_EQ(cause.kind, FailKind::AgentShot);
  const Stage* stage = StageManager::Instance()->CurrentStage();
  ASSERT_NE(stage, nullptr);
  const GameObject* shooter = stage->GetGameObject().FindChild("Group1/" + cause.who);
  ASSERT_NE(shooter, nullptr) << "the named shooter \"" << cause.who << "\" is a target of the stage";
  EXPECT_TRUE(Shows(panel.reasonBackgroud.Get())) << "the explanation's card";
  EXPECT_TRUE(Marks(panel.reasonTitle.Get()));
  EXPECT_EQ(panel.reasonTitle->GetText(), "YOU WERE SHOT");
  EXPECT_TRUE(Marks(panel.reasonDetail.Get()));
  EXPECT_NE(panel.reasonDetail->GetText().find(cause.DisplayName()), std::string::npos)
      << panel.reasonDetail->GetText();
}

TEST_F(ScreenTest, TheAgentPanelShowsTheEquippedSkinItsNamesAndEveryButtonWithItsFace) {
  PlayTo(app::Screen::Agents);
  EXPECT_EQ(ShownScreen::Now().screen, UiScreen::Agents);
  const AgentSkinPanel& panel = *AgentSkinPanel::Instance();
  const SkinController& catalogue = *SkinController::Instance();
  EXPECT_TRUE(Shows(Below<Image>(panel.backGroundPanel.Get(), "Header")));
  EXPECT_TRUE(Shows(ImageOf(panel.backGroundPanel2.Get())));
  EXPECT_TRUE(Shows(ImageOf(panel.skinBackPanel.Get())));
  EXPECT_TRUE(Marks(panel.skinName.Get()));
  EXPECT_EQ(panel.skinName->GetText(), catalogue.names[0]);
  EXPECT_TRUE(Marks(panel.weaponName.Get()));
  EXPECT_EQ(panel.weaponName->GetText(), catalogue.weaponNames[0]);
  EXPECT_TRUE(Shows(ImageOf(panel.start.Get()))) << "the equipped skin's use control";
  EXPECT_TRUE(DoesNotShow(ImageOf(panel.price.Get())));
  EXPECT_TRUE(DoesNotShow(ImageOf(panel.select.Get())));

  // A fresh game: skin 0 equipped, every other skin locked with its price on the button.
  ASSERT_EQ(panel.GetSkins().size(), static_cast<std::size_t>(catalogue.SkinCount()));
  for (std::size_t i = 0; i < panel.GetSkins().size(); ++i) {
    SCOPED_TRACE(i);
    const SkinButton* button = panel.GetSkins()[i].Get();
    ASSERT_NE(button, nullptr);
    const Image* face = ImageOf(button);
    EXPECT_TRUE(Shows(face));
    const Color& expected = i == 0 ? catalogue.unLockSkinBackGroundColor : catalogue.lockSkinBackGroundColor;
    EXPECT_EQ(face->GetColor(), expected);
    EXPECT_TRUE(Marks(Below<Text>(button, "Caption")));
    EXPECT_TRUE(Marks(Below<Image>(button, i == 0 ? "Check" : "Lock/Icon")));
  }
  EXPECT_TRUE(Marks(Below<Image>(panel.GetSkins()[0].Get(), "OutLine")));
  // The frame of the skin shown sits around its button.
  EXPECT_TRUE(Marks(ImageOf(panel.cursor.Get())));
  EXPECT_EQ(panel.cursor->ScreenBounds().Center(),
            UiControls::RectOf(panel.GetSkins()[0].Get())->ScreenBounds().Center());
}

TEST_F(ScreenTest, ThePausePanelShowsItsBannerAndControlsOverFrozenTime) {
  PlayTo(app::Screen::Pause);
  const ShownScreen shown = ShownScreen::Now();
  EXPECT_EQ(shown.screen, UiScreen::Pause);
  EXPECT_TRUE(shown.cornerPauses);
  const PausePanel& panel = *PausePanel::Instance();
  EXPECT_TRUE(Shows(Below<Image>(panel.panel.Get(), "Card")));
  EXPECT_TRUE(Shows(panel.title.Get()));
  EXPECT_TRUE(Marks(Below<Text>(panel.title.Get(), "Label")));
  EXPECT_EQ(shown.advance, &panel.resume->GetGameObject()) << "resume leads on";
  EXPECT_TRUE(Shows(ImageOf(shown.advance)));
  EXPECT_TRUE(Marks(Below<Text>(shown.advance, "Label")));
  EXPECT_TRUE(Shows(panel.abort.Get()));
  EXPECT_TRUE(Marks(Below<Text>(panel.abort.Get(), "Label")));
  EXPECT_TRUE(DoesNotShow(panel.fade.Get()));
  EXPECT_EQ(game->GetEngine().GetTime().TimeScale(), 0);
}

}  // namespace
}  // namespace sa::screens::test
