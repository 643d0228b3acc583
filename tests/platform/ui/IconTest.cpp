/*
 * Checks that icon shapes can be found by name in an icon set, chosen on an image by a text such
 * as Icon:dot, and painted into the element. IconTest adds two shapes to the fixture interface's
 * set, so sprite texts resolve against it. Painting is judged from the calls recorded by Frame,
 * while the other two tests build what they need themselves.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace sa {
namespace {

using testing::ExpectRectNear;

// A square that fills its whole design area, so where it lands shows the mapping.
const IconShape Square{"square", [](IconCanvas& icon) { icon.Box({-1, -1}, {1, 1}); }};
const IconShape Dot{"dot", [](IconCanvas& icon) { icon.Disc({0.5f, 0.5f}, 0.25f); }};

TEST(IconSet, FindsIconsByExactNameInTheOrderAdded) {
  IconSet icons;
  icons.Add(Square);
  icons.Add(Dot);
  EXPECT_EQ(icons.Find("square"), &Square);
  EXPECT_EQ(icons.Find("dot"), &Dot);
  EXPECT_EQ(icons.Find("Square"), nullptr);
  EXPECT_EQ(icons.Find(""), nullptr);
  ASSERT_EQ(icons.All().size(), 2u);
  EXPECT_EQ(icons.All()[0], &Square);
  EXPECT_EQ(icons.All()[1], &Dot);
  // Kept last because without debug assertions the macro runs the statement in this process, so
  // the set is really asked to add a duplicate.
  EXPECT_DEBUG_DEATH(icons.Add(Square), "unique");
}

class IconTest : public testing::UiFixture {
 protected:
  IconTest() {
    ui.Icons().Add(Square);
    ui.Icons().Add(Dot);
  }
  Image& AddImage(const std::string& name, Vec2 size) {
    return MakeRect(name, {.sizeDelta = size}).GetGameObject().AddComponent<Image>();
  }
  log::Capture logLines;
};

// Design units scale by 50, half the shorter side: the disc centre 0.5 lands 25 from the element's
// centre (540, 1170), and radius 0.25 becomes 12.5.
TEST_F(IconTest, ADesignIsMappedOntoTheSquareCentredInTheElement) {
  Image& image = AddImage("Wide", {300, 100});
  ASSERT_TRUE(image.SetSpriteText("Icon:dot"));
  Frame();
  ASSERT_EQ(painter.Calls().size(), 1u);
  // The centred 100 × 100 square spans (490, 1120) to (590, 1220): the dot sits in its upper right.
  ExpectRectNear(painter.ScreenBounds(painter.Calls()[0]), {{552.5f, 1182.5f}, {577.5f, 1207.5f}});
}

TEST_F(IconTest, ASpriteTextNamesOnlyTheIconsOfTheWorldsInterface) {
  Image& image = AddImage("Face", {100, 100});
  EXPECT_TRUE(image.SetSpriteText("Icon:square"));
  EXPECT_EQ(image.GetSprite(), Sprite::Icon(Square));
  EXPECT_FALSE(image.SetSpriteText("Icon:star")) << "not an icon of this interface";
  EXPECT_EQ(image.GetSprite(), Sprite::Icon(Square)) << "a text that names nothing keeps the shape";
  EXPECT_TRUE(image.SetSpriteText("Circle"));
  EXPECT_EQ(image.GetSprite(), Sprite::Circle());
}

TEST(IconSprite, AnIconGivenInCodeNeedsNoIconSetToWake) {
  World world;
  UiSystem ui(world);
  // Capturing starts before the objects exist, so a complaint logged while the image is added is
  // seen.
  log::Capture logLines;
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& face = world.CreateObject("Face", &canvas);
  face.AddComponent<UiRect>();
  Image& image = face.AddComponent<Image>(ImageDef{.sprite = Sprite::Icon(Dot)});
  EXPECT_EQ(image.GetSprite(), Sprite::Icon(Dot));
  EXPECT_TRUE(logLines.Lines().empty()) << logLines.Lines().front();
}

}  // namespace
}  // namespace sa
