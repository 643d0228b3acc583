/*
 * Checks that interface content written as text turns into the right live objects. Sprite names
 * are parsed and printed back, the HUD prefab is validated and loaded, and a probe built from JSON
 * is read field by field, then copied. The probe tests go through Build, which writes a template
 * file and instantiates it, and then activate the object before reading what it holds.
 */
#include <gmock/gmock.h>

#include "HudFixture.h"
#include "art/Icons.h"
#include "platform/content/ObjectCopier.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace sa {
namespace {

TEST(SpriteText, NamesEveryShapeAndRejectsWhatNamesNone) {
  // Icon names are looked up in this set, so it has to be filled before the first parse.
  IconSet icons;
  art::RegisterIcons(icons);
  struct Case {
    const char* text;
    // std::nullopt means that the text must be rejected.
    std::optional<Sprite> sprite;
  };
  // The rejected texts cover a missing, negative or unit-suffixed width, a number on a shape that
  // takes none, an unregistered icon, wrong letter case and empty text.
  for (const Case& c :
       {Case{"Rect", Sprite::Rect()}, Case{"RoundedRect:24", Sprite::RoundedRect(24)},
        Case{"RoundedRect:12.5", Sprite::RoundedRect(12.5f)}, Case{"Circle", Sprite::Circle()},
        Case{"Ring:12", Sprite::Ring(12)}, Case{"Icon:sound_off", Sprite::Icon(art::icons::SoundOff)},
        Case{"Icon:skull", Sprite::Icon(art::icons::Skull)}, Case{"Ring", std::nullopt},
        Case{"Ring:-2", std::nullopt}, Case{"Ring:12px", std::nullopt}, Case{"Circle:3", std::nullopt},
        Case{"Icon:hand", std::nullopt}, Case{"rect", std::nullopt}, Case{"", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseSprite(c.text, icons), c.sprite);
    if (c.sprite) {
      // The round trip also fixes the number format: 24 must print without decimals and 12.5 must
      // keep its fraction.
      EXPECT_EQ(SpriteName(*c.sprite), c.text) << "the text form reads back as written";
    }
  }
}

class UiContentTest : public test::HudFixture {
 protected:
  /// Writes `node` as the template "prefabs/ui/Probe" and builds it.
  GameObject& Build(const Json& node) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next line has it read.
    std::ofstream(content / "prefabs/ui/Probe.json") << node.dump();
    auto built = templates->Instantiate(engine.GetWorld(), "prefabs/ui/Probe");
    EXPECT_TRUE(built) << built.GetError().message;
    return *built.Value();
  }
};

TEST_F(UiContentTest, TheHudPrefabIsSoundAndEverySpriteItNamesExists) {
  EXPECT_THAT(templates->Validate("prefabs/ui/Hud"), ::testing::IsEmpty());
  LoadWith("OneGroup");
  std::vector<Image*> images;
  engine.GetWorld().Find("Hud")->GetComponentsInChildren<Image>(images, true);
  // Keeps the log check below from passing emptily: if few or no images were loaded, there would
  // be no complaints to find.
  EXPECT_GT(images.size(), 50u);
  // The searched words are part of the message that the last test expects; if that wording
  // changes, both must change, or this check can no longer fail.
  for (const std::string& line : logLines.Lines())
    EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("names no sprite")));
}

TEST_F(UiContentTest, InterfaceFieldsLoadFromContentAndSurviveACopy) {
  // Enumerations are stored as numbers and are checked below by name: scaleMode 1 is Letterbox,
  // fillMethod 1 is Horizontal and alignment 3 is Left. The slider names its fill by absolute
  // path, although that child is declared after it.
  const Json probe = Json::parse(R"({
    "name": "Probe",
    "components": [{"type": "Canvas", "sortOrder": 3, "scaleMode": 1}],
    "children": [
      {"name": "Gauge",
       "components": [{"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                       "anchoredPosition": [0, -40], "sizeDelta": [-100, 30], "alpha": 0.5},
                      {"type": "Slider", "maxValue": 2, "value": 1.5, "fillRect": "/Probe/Gauge/Fill"}],
       "children": [{"name": "Fill", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Image", "color": [1, 0.5, 0, 1], "sprite": "RoundedRect:15", "fillMethod": 1, "fillAmount": 0.25}]}]},
      {"name": "Label",
       "components": [{"type": "UiRect"},
                      {"type": "Text", "text": "LEVEL", "pixelSize": 64, "alignment": 3, "bold": true},
                      {"type": "Button", "interactable": false, "pressedScale": 0.9}]}
    ]})");
  GameObject& built = Build(probe);
  // Waking the slider makes it place its fill, so this must come before the anchor check.
  built.SetActive(true);
  EXPECT_EQ(built.GetComponent<Canvas>()->SortOrder(), 3);
  EXPECT_EQ(built.GetComponent<Canvas>()->Scaler().mode, CanvasScaleMode::Letterbox);
  UiRect& gauge = *built.FindChild("Gauge")->GetComponent<UiRect>();
  EXPECT_EQ(gauge.AnchorMin(), Vec2(0, 1));
  EXPECT_EQ(gauge.SizeDelta(), Vec2(-100, 30));
  EXPECT_FLOAT_EQ(gauge.Alpha(), 0.5f);
  UiRect& fillRect = *built.FindChild("Gauge/Fill")->GetComponent<UiRect>();
  // The slider's 1.5 of 2 gives 0.75, which replaces the 1 that the content sets for the fill's
  // right anchor.
  EXPECT_FLOAT_EQ(fillRect.AnchorMax().x, 0.75f) << "the slider placed its fill when it woke";
  Image& fill = *built.FindChild("Gauge/Fill")->GetComponent<Image>();
  EXPECT_EQ(fill.GetSprite(), Sprite::RoundedRect(15));
  EXPECT_EQ(fill.GetFillMethod(), FillMethod::Horizontal);
  Text& label = *built.FindChild("Label")->GetComponent<Text>();
  EXPECT_EQ(label.GetText(), "LEVEL");
  EXPECT_EQ(label.Alignment(), TextAlignment::Left);
  EXPECT_FALSE(built.FindChild("Label")->GetComponent<Button>()->IsInteractable());

  // A face swapped in play is what a copy gets.
  fill.SetSprite(Sprite::Icon(art::icons::Coin));
  // Copied after the sprite was changed, so a copy made from the template's data instead of the
  // live object would still carry RoundedRect:15.
  auto copied = ObjectCopier(registry).Copy(built, nullptr);
  ASSERT_TRUE(copied) << copied.GetError().message;
  GameObject& copy = *copied.Value();
  copy.SetActive(true);
  EXPECT_EQ(copy.FindChild("Gauge/Fill")->GetComponent<Image>()->GetSprite(), Sprite::Icon(art::icons::Coin));
  EXPECT_FLOAT_EQ(copy.FindChild("Gauge")->GetComponent<Slider>()->Value(), 1.5f);
  // The reference has to be redirected to the copy's own child; if it still pointed at the
  // original, the copied slider would move the original's fill.
  EXPECT_EQ(copy.FindChild("Gauge")->GetComponent<Slider>()->FillRect(),
            copy.FindChild("Gauge/Fill")->GetComponent<UiRect>())
      << "the fill reference points into the copy";
}

// A bad name must not fail the build: Build still has to succeed, and the fault is reported
// through the log.
TEST_F(UiContentTest, AnImageWhoseSpriteNamesNothingSaysWhereAndKeepsItsShape) {
  GameObject& built = Build(Json::parse(R"({"name": "Probe", "components": [{"type": "Canvas"}],
    "children": [{"name": "Bad", "components": [{"type": "UiRect"}, {"type": "Image", "sprite": "Icon:hand"}]}]})"));
  built.SetActive(true);
  // The image keeps the plain rectangle, the shape it has when no sprite is applied.
  EXPECT_EQ(built.FindChild("Bad")->GetComponent<Image>()->GetSprite(), Sprite::Rect());
  // The message carries the object's path, the component and field, the rejected text and the
  // accepted forms, enough to find and correct the entry in the content.
  EXPECT_TRUE(
      logLines.Contains("ui: /Probe/Bad: Image.sprite: \"Icon:hand\" names no sprite (Rect, RoundedRect:R, "
                        "Circle, Ring:W, Icon:NAME)"));
}

}  // namespace
}  // namespace sa
