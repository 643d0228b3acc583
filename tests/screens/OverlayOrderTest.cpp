#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "screens/PlayedScreen.h"
#include "ui/MenuUiController.h"
#include "ui/PausePanel.h"
#include "ui/SettingPanel.h"
#include "ui/TutorialManager.h"

// What lies under a panel stays under it: each test plays a fresh game to a screen and reads the
// picture where the layout put the element that must be covered (or gone).
namespace sa::screens::test {
namespace {

class OverlayOrderTest : public ::testing::Test {
 protected:
  void PlayTo(app::Screen screen, int stage = 0) {
    probe.reset();
    game.reset();  // one engine at a time
    auto played = PlayedScreen::Play(screen, stage);
    ASSERT_TRUE(played) << played.GetError().message;
    game = std::move(played).Value();
    probe = std::make_unique<LayoutProbe>(game->Probe());
    RecordProperty("picture", game->PicturePath());
  }
  /// The level-1 hint (its backing image) and its label.
  static const Image* Hint() {
    const TutorialManager* guides = TutorialManager::Instance();
    const GameObject* hint = guides ? guides->mode2Tutorial.Get() : nullptr;
    return hint ? hint->GetComponent<Image>() : nullptr;
  }
  static const Text* HintLabel() {
    const Image* hint = Hint();
    const GameObject* label = hint ? hint->GetGameObject().FindChild("Label") : nullptr;
    return label ? label->GetComponent<Text>() : nullptr;
  }

  std::unique_ptr<PlayedScreen> game;
  std::unique_ptr<LayoutProbe> probe;
};

TEST_F(OverlayOrderTest, ThePauseDimsTheLevelOneHintLikeEverythingElseOfPlay) {
  PlayTo(app::Screen::Pause);
  const Text* label = HintLabel();
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(label->GetGameObject().IsActiveInHierarchy())
      << "level 1's hint is up while the stage is paused";
  EXPECT_FALSE(probe->Marks(*label)) << "the hint's white words show at full strength over the pause's fade";
  const PausePanel& panel = *PausePanel::Instance();
  const GameObject* card = panel.panel ? panel.panel->FindChild("Card") : nullptr;
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(probe->Shows(*card->GetComponent<Image>()));
}

TEST_F(OverlayOrderTest, TheHintGoesWhenItsStageIsLostOrWon) {
  for (const app::Screen screen : {app::Screen::Failed, app::Screen::Cleared}) {
    SCOPED_TRACE(screen == app::Screen::Failed ? "failed" : "cleared");
    PlayTo(screen);
    const Image* hint = Hint();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(probe->DoesNotShow(*hint));
    EXPECT_FALSE(hint->GetGameObject().IsActiveInHierarchy());
  }
}

TEST_F(OverlayOrderTest, TheSettingsCardCoversTheTitleBehindIt) {
  PlayTo(app::Screen::Settings);
  const MenuUiController& menu = *MenuUiController::Instance();
  const GameObject* name = menu.title ? menu.title->GetGameObject().FindChild("Name") : nullptr;
  ASSERT_NE(name, nullptr);
  ASSERT_TRUE(name->IsActiveInHierarchy()) << "the title waits behind the settings";
  const SettingPanel& panel = *SettingPanel::Instance();
  const GameObject* card = panel.paenl ? panel.paenl->FindChild("Card") : nullptr;
  ASSERT_NE(card, nullptr);
  const Image& cardImage = *card->GetComponent<Image>();
  EXPECT_TRUE(probe->Shows(cardImage));
  EXPECT_FALSE(probe->Marks(*name->GetComponent<Text>())) << "the title's name shows through the card";
  // NOTE: a card at 0.97 lets the letters through at 3%, fainter than the picture probes can
  // tell from anti-aliasing; so the card's drawn opacity is read too: a card covers or it does not.
  float opacity = cardImage.GetColor().a;
  for (const GameObject* object = card; object; object = object->Parent()) {
    if (const UiRect* rect = object->GetComponent<UiRect>()) opacity *= rect->Alpha();
  }
  EXPECT_FLOAT_EQ(opacity, 1.0f) << "the settings card is see-through";
}

}  // namespace
}  // namespace sa::screens::test
