#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "screens/PlayedScreen.h"
#include "ui/ShownScreen.h"
#include "ui/TutorialPanel.h"

// The first card a new player meets, as the picture shows it: the card over a dimmed stage,
// not a screen washed in one bright colour.
namespace sa::screens::test {
namespace {

TEST(TutorialCardScreenTest, LevelOnesCardStandsOverADimmedStageWithoutWashingTheScreen) {
  auto played = PlayedScreen::Play(app::Screen::Tutorial);
  ASSERT_TRUE(played) << played.GetError().message;
  PlayedScreen& game = *played.Value();
  RecordProperty("picture", game.PicturePath());
  const LayoutProbe probe = game.Probe();
  const ShownScreen shown = ShownScreen::Now();
  ASSERT_EQ(shown.screen, UiScreen::TutorialCard);
  ASSERT_NE(shown.advance, nullptr) << "the card has finished opening and takes the closing tap";
  const TutorialPanel& panel = *TutorialPanel::Instance();
  ASSERT_EQ(panel.openPanel.Get(), panel.firstTutorial2.Get()) << "level 1's card";

  const GameObject& card = panel.firstTutorial2->GetGameObject();
  EXPECT_TRUE(probe.Shows(*card.GetComponent<Image>()));
  for (const char* line : {"Title", "Line1", "Line2", "Line3", "Continue"}) {
    SCOPED_TRACE(line);
    const GameObject* text = card.FindChild(line);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(probe.Marks(*text->GetComponent<Text>()));
  }

  // Above and below the card the stage shows through a dark dim: no channel bright, none far
  // above the others (a fade colour out of range lit the whole screen blue).
  const Rect2 cardOnScreen = panel.firstTutorial2->ScreenBounds();
  int sampled = 0;
  for (float x = 60; x < 1080; x += 120) {
    for (const float y : {cardOnScreen.min.y - 120, cardOnScreen.max.y + 120, 80.0f, 2260.0f}) {
      if (y < 0 || y > 2340) continue;
      SCOPED_TRACE(::testing::Message() << "at (" << x << ", " << y << ")");
      const Color seen = probe.At({x, y});
      const float brightest = std::max({seen.r, seen.g, seen.b});
      const float dimmest = std::min({seen.r, seen.g, seen.b});
      EXPECT_LT(brightest, 0.5f) << "the stage is dimmed behind the card";
      EXPECT_LT(brightest - dimmest, 0.25f) << "no colour washes the screen";
      ++sampled;
    }
  }
  EXPECT_GT(sampled, 20);
}

}  // namespace
}  // namespace sa::screens::test
