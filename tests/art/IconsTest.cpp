/*
 * Runs one test per registered icon, checking that it paints within its centred square at full
 * opacity and that its sprite text and shape convert both ways. The parameter is an index into the
 * registered icons, so registration must give the same order each time.
 */
#include <gtest/gtest.h>

#include <string>

#include "art/Icons.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiFixture.h"

namespace sa {
namespace {

// Builds a fresh set, because the test list and names are needed outside the fixture.
IconSet GameIcons() {
  IconSet icons;
  art::RegisterIcons(icons);
  return icons;
}

class IconTable : public testing::UiFixture, public ::testing::WithParamInterface<std::size_t> {
 protected:
  IconTable() { art::RegisterIcons(ui.Icons()); }
  const IconShape& Icon() const { return *ui.Icons().All()[GetParam()]; }
};

TEST_P(IconTable, EveryIconDrawsInsideItsSquareAndReadsBackFromItsName) {
  const IconShape& icon = Icon();
  // A wide element: the icon must use the centred 100 × 100 square, not the whole width.
  UiRect& rect = MakeRect("Icon", {.sizeDelta = {300, 100}});
  Image& image = rect.GetGameObject().AddComponent<Image>(ImageDef{.color = {0, 1, 0, 1}});
  ASSERT_TRUE(image.SetSpriteText("Icon:" + std::string(icon.name)));
  EXPECT_EQ(image.GetSprite(), Sprite::Icon(icon));
  EXPECT_EQ(SpriteName(image.GetSprite()), "Icon:" + std::string(icon.name));
  Frame();
  ASSERT_FALSE(painter.Calls().empty());
  for (const PaintCall& call : painter.Calls()) {
    const Rect2 bounds = painter.ScreenBounds(call);
    // The element is centred on the 1080 × 2340 screen at (540, 1170), so the square runs from 490
    // to 590 and 1120 to 1220. Filling the whole width would reach from 390 to 690.
    EXPECT_GE(bounds.min.x, 490 - 0.01f);
    EXPECT_GE(bounds.min.y, 1120 - 0.01f);
    EXPECT_LE(bounds.max.x, 590 + 0.01f);
    EXPECT_LE(bounds.max.y, 1220 + 0.01f);
    EXPECT_FLOAT_EQ(call.color.a, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(AllIcons, IconTable, ::testing::Range<std::size_t>(0, GameIcons().All().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           // The name is copied before the temporary icon set is destroyed.
                           return std::string(GameIcons().All()[info.param]->name);
                         });

}  // namespace
}  // namespace sa
