/*
 * Drives the HUD inside a loaded game scene and reads the outcome back from its objects: active
 * flags, group alpha, anchored positions, the scale of fill bars and the engine's time scale.
 * Apart from the plain range rule, which needs no scene, a test first calls LoadWith, because the
 * controllers and HUD objects it then dereferences come from that scene. Changes that are animated
 * are given frames or seconds to finish before their end value is checked. Cases looped inside one
 * test share a single scene, so what one case leaves behind is what the next one starts from.
 */
#include <gmock/gmock.h>

#include "HudFixture.h"
#include "art/Icons.h"
#include "core/Utility.h"
#include "platform/engine/RenderSystem.h"
#include "platform/render/CameraView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/vcam/CameraLens.h"
#include "targets/Enemy.h"
#include "ui/AgentSkinPanel.h"
#include "ui/SkinController.h"
#include "ui/WorldCanvasController.h"

namespace sa {
namespace {

class HudTest : public test::HudFixture {};

// The circle sits where the finger went down; the dot follows the finger, and the distance
// between them picks the aiming slow motion and the cancel marker.
TEST_F(HudTest, TheDotCountsAsInRangeUpToSeventyUnitsFromTheCircle) {
  struct Case {
    float offset;
    bool inside;
  };
  LoadWith("OneGroup");
  StartStage();
  const Vec2 down{540, 900};
  // The finger moves along x only, so the offset is the whole distance: 70.0 still counts as
  // inside, 70.1 does not. The closing 30 shows that a case out of range does not stop a later one
  // from being in range.
  for (const Case& c : {Case{70.0f, true}, Case{70.1f, false}, Case{30.0f, true}}) {
    SCOPED_TRACE(c.offset);
    finger = std::make_unique<ScriptedFinger>(engine.GetInput());
    finger->Press(down);
    Frames(1);
    // The circle is opened at the very point of the press, so the later move of c.offset is
    // exactly the distance from circle to dot. The anchored position matching the finger's screen
    // point also shows that no scaling lies between the two, which lets the offset be compared
    // with 70 directly.
    Hud().OnRagne(down);
    EXPECT_TRUE(Hud().range->GetGameObject().ActiveSelf());
    EXPECT_NEAR(Hud().range->AnchoredPosition().x, down.x, 1e-3f) << "the circle is placed at the finger";
    EXPECT_NEAR(Hud().range->AnchoredPosition().y, down.y, 1e-3f);
    finger->MoveTo({down.x + c.offset, down.y});
    Frames(2);
    EXPECT_NEAR(Hud().dot->AnchoredPosition().x, c.offset, 1e-4f) << "the dot follows the finger";
    EXPECT_EQ(Hud().IsDotInRange(), c.inside);
    EXPECT_FLOAT_EQ(TimeScale(), c.inside ? Utility::directSlowTimeScale : Utility::slowTimeScale);
    EXPECT_EQ(Hud().state->ActiveSelf(), c.inside);
    finger->Release();
    Frames(1);
    // Hides the circle again, so the ActiveSelf check of the next case proves that OnRagne showed
    // it.
    Hud().OffRange();
    EXPECT_FALSE(Hud().range->GetGameObject().ActiveSelf());
  }
}

// The pure rule the HUD, the touch handler and the autoplayer decide by: the dot's offset from
// the circle's centre, in interface units, is in range up to and including 70 in any direction.
TEST(DotRangeTest, AnOffsetIsInRangeUpToSeventyUnitsInAnyDirection) {
  struct Case {
    Vec2 offset;
    bool inside;
  };
  // The limit is on the length of the offset, not on each axis. For {42, 56} the squares add up to
  // 1764 + 3136 = 4900, exactly 70 squared, so it is inside; 56.1 gives 4911.21 and is outside.
  // {50, 50} is outside too, at about 70.7, although neither axis reaches 70.
  for (const Case& c :
       {Case{{0, 0}, true}, Case{{70, 0}, true}, Case{{0, -70}, true}, Case{{42, 56}, true},
        Case{{-42, 56.1f}, false}, Case{{70.1f, 0}, false}, Case{{50, 50}, false}, Case{{0, 300}, false}}) {
    SCOPED_TRACE(::testing::Message() << c.offset.x << ", " << c.offset.y);
    EXPECT_EQ(MainUiController::IsInDotRange(c.offset), c.inside);
  }
}

TEST_F(HudTest, ATouchAtTheTitleDoesNotStartTheStageUntilTheStartControlIsPressed) {
  LoadWith("OneGroup");
  ASSERT_EQ(Game().state, PlayerState::MenuWait);
  GameObject& rounds = HudObject("Top/Rounds");
  GameObject& prompt = HudObject("StartPrompt");
  GameObject& play = HudObject("MissionButton");
  EXPECT_TRUE(play.ActiveSelf());
  EXPECT_FALSE(prompt.ActiveSelf()) << "the prompt waits behind the title's own start control";

  // EndMenu is called twice in this test, and its effect depends on the state. In MenuWait it must
  // do nothing, and the second that follows gives a wrongly started fade time to show in the
  // title's alpha.
  Menu().EndMenu();
  Seconds(1);
  EXPECT_EQ(Game().state, PlayerState::MenuWait);
  EXPECT_FALSE(rounds.ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(HudObject("Title")), 1);

  // The tap moves the state from MenuWait to Menu and swaps the start control for the prompt. Only
  // after that does the same EndMenu call start the stage.
  Tap(play);
  EXPECT_EQ(Game().state, PlayerState::Menu);
  EXPECT_FALSE(play.ActiveSelf());
  EXPECT_TRUE(prompt.ActiveSelf());
  Menu().EndMenu();
  Seconds(1);
  EXPECT_EQ(Game().state, PlayerState::Game);
  EXPECT_TRUE(rounds.ActiveSelf());
  EXPECT_FALSE(HudObject("Title").ActiveSelf()) << "faded away and put aside";
}

TEST_F(HudTest, TwoPhaseEndsAndTheVictoryFillEveryMarkerOfAThreeRoundStage) {
  LoadWith("ThreeRounds");
  StartStage();
  Seconds(0.5f);
  const auto fill = [&](int i) -> GameObject& {
    return HudObject("Top/Rounds/Round" + std::to_string(i) + "/Fill");
  };
  // Markers are named from 1 and the HUD holds more than this stage uses: Round1 to Round3 are
  // shown, Round4 and Round5 stay hidden, and all five fills start empty at scale 0.
  for (int i = 1; i <= 5; ++i) {
    GameObject& marker = HudObject("Top/Rounds/Round" + std::to_string(i));
    EXPECT_EQ(marker.ActiveSelf(), i <= 3) << i;
    if (i <= 3) {
      EXPECT_FLOAT_EQ(Alpha(marker), 1) << i;
    }
    EXPECT_FLOAT_EQ(ScaleX(fill(i)), 0) << i;
  }
  // Shown markers are centred as one row.
  EXPECT_FLOAT_EQ(HudObject("Top/Rounds/Round1").GetComponent<UiRect>()->AnchoredPosition().x, -96);
  // With Round1 at -96 and Round2 at 0 the markers stand 96 apart, so the middle one of three sits
  // on the row's centre.
  EXPECT_FLOAT_EQ(HudObject("Top/Rounds/Round2").GetComponent<UiRect>()->AnchoredPosition().x, 0);

  // Four hits fill two markers while Target5 of Group2 is still standing, so a marker stands for a
  // round and not for a target group.
  for (const char* path : {"Group1/Target1", "Group1/Target2", "Group2/Target3", "Group2/Target4"}) {
    TargetAt(path).Hit();
    Frames(1);
  }
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(ScaleX(fill(1)), 1);
  EXPECT_FLOAT_EQ(ScaleX(fill(2)), 1);
  EXPECT_FLOAT_EQ(ScaleX(fill(3)), 0) << "the third round is the victory's";

  TargetAt("Group2/Target5").Hit();
  // The agent's victory animation fills the round it ends, as the kill script did for the others.
  Menu().RoundClear(Stages().round);
  Seconds(0.5f);
  for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(ScaleX(fill(i)), 1) << i;
}

TEST_F(HudTest, ABossStageShowsHealthSegmentsThatHitsTakeAwayInsteadOfMarkers) {
  LoadWith("BossStage");
  StartStage();
  Seconds(0.5f);
  EXPECT_FALSE(HudObject("Top/Rounds").ActiveSelf());
  ASSERT_TRUE(HudObject("Top/BossHealth").ActiveSelf());
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(HudObject("Top/BossHealth/Hp" + std::to_string(i)).ActiveSelf(), i <= 3) << i;

  GameObject& markerFill = HudObject("Top/Rounds/Round1/Fill");
  EXPECT_EQ(markerFill.GetComponent<Image>()->GetSprite(), Sprite::Icon(art::icons::Skull))
      << "the boss face";
  // The row of markers is hidden on a boss stage, so a wrongly started fill would not be seen.
  // Asking the tween system straight after the call, before a frame passes, would still catch it.
  Menu().RoundClear(0);
  EXPECT_FALSE(engine.Tweens().IsTweening(markerFill.GetTransform())) << "no round markers on a boss stage";
  // The argument counts from 0 while the object names count from 1, so BossClear(1) empties Hp2
  // and leaves Hp1 and Hp3 alone. Health fills run the other way from round markers: scale 1 is
  // health still there, 0 is health taken.
  Menu().BossClear(1);
  Seconds(0.5f);
  EXPECT_FALSE(HudObject("Top/Rounds").ActiveSelf());
  EXPECT_FLOAT_EQ(ScaleX(HudObject("Top/BossHealth/Hp1/Fill")), 1);
  EXPECT_FLOAT_EQ(ScaleX(HudObject("Top/BossHealth/Hp2/Fill")), 0);
  EXPECT_FLOAT_EQ(ScaleX(HudObject("Top/BossHealth/Hp3/Fill")), 1);
}

TEST_F(HudTest, TheGreenDotShowsWhenTheMoneyBuysAnUnownedSkin) {
  struct Case {
    int money;
    bool shown;
  };
  LoadWith("OneGroup");
  // The scene's own catalogue and agent panel: one skin for 150, every other one out of reach.
  SkinController& skins = *SkinController::Instance();
  const AgentSkinPanel& agents = *AgentSkinPanel::Instance();
  // Index 1 is written below, which needs at least two skins, and the mark lambda indexes the
  // agent panel by skin number, which needs an entry for each skin. Both are asserted so that a
  // smaller catalogue stops the test before it reads out of bounds.
  ASSERT_GE(skins.SkinCount(), 2);
  ASSERT_GE(agents.GetSkins().size(), static_cast<std::size_t>(skins.SkinCount()));
  for (std::int32_t& price : skins.prices) price = 1000000;
  skins.prices[1] = 150;
  ASSERT_TRUE(SkinController::IsBuyedSkin(0)) << "a fresh install owns skin 0";
  // Finds the mark by position, as the third child of the skin's entry, so reordering those
  // children breaks this lookup.
  const auto mark = [&](int skin) {
    return agents.GetSkins()[static_cast<std::size_t>(skin)]->GetGameObject().Child(2).ActiveSelf();
  };

  // Money equal to the price is enough: 150 buys the skin, 149 does not. The repeated 150 checks
  // that the dot comes back after it was switched off.
  for (const Case& c : {Case{150, true}, Case{149, false}, Case{150, true}}) {
    SCOPED_TRACE(c.money);
    Game().SetMoney(c.money);
    Menu().OnOffGreenDot();
    EXPECT_EQ(HudObject("MenuBar/Agents/GreenDot").ActiveSelf(), c.shown);
    EXPECT_EQ(mark(1), c.shown);
    EXPECT_FALSE(mark(0)) << "an owned skin never shows the mark";
  }
}

TEST_F(HudTest, AWarningGaugeSitsOverItsPointOnScreenAtTheSizeItWouldHaveThere) {
  LoadWith("OneGroup");
  World& world = engine.GetWorld();
  GameObject& camera = world.CreateObject("Main Camera");
  camera.GetTransform().SetPosition({1, 5, -7});
  camera.GetTransform().SetLocalEulerAngles({20, 15, 0});
  camera.AddComponent<CameraLens>().SetFieldOfView(46);
  // Set before the canvas is created, since HasWorldToScreen is checked below without a frame in
  // between.
  engine.Cameras().SetMainCamera(&camera);
  GameObject& holder = world.CreateObject("WorldCanvas");
  const Canvas& canvas = holder.AddComponent<Canvas>(CanvasDef{.mode = CanvasMode::WorldSpace});
  WorldCanvasController& gauges = holder.AddComponent<WorldCanvasController>();
  EXPECT_TRUE(canvas.HasWorldToScreen()) << "the canvas sees through the main camera";
  // Taken once and used for all expected positions, so the camera must not move after this line.
  const render::CameraView view = RenderSystem::ViewOf(camera);
  const auto screen = [&view](const Vec3& world) { return render::WorldToScreen(view, world); };

  struct Case {
    const char* name;
    float ahead;  ///< metres in front of the camera
    float right;  ///< metres to its right
  };
  for (const Case& c : {Case{"near", 3, -0.5f}, Case{"far", 12, 1.5f}}) {
    SCOPED_TRACE(c.name);
    // Built from the camera's own axes, so c.ahead is the true depth whatever the camera's tilt
    // and turn.
    const Vec3 point = view.position + view.Forward() * c.ahead + view.Right() * c.right;
    Slider* gauge = gauges.OnGague(point);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->GetGameObject().Parent(), &gauges.GetGameObject());
    EXPECT_TRUE(gauge->GetGameObject().IsActiveInHierarchy());
    UiRect& rect = *gauge->GetGameObject().GetComponent<UiRect>();
    gauges.Pin(rect, point, Enemy::GaugeScale);
    // Pin changes the element, but ScreenBounds reports the last layout, so the layout has to run
    // between the two.
    engine.Ui().UpdateLayout();
    const Rect2 drawn = rect.ScreenBounds();
    EXPECT_NEAR(drawn.Center().x, screen(point).x, 0.5f);
    EXPECT_NEAR(drawn.Center().y, screen(point).y, 0.5f);
    const float halfWidth = rect.SizeDelta().x * Enemy::GaugeScale * 0.5f;
    // Projects the two ends of the gauge, half its scaled width to either side along the camera's
    // right axis, and takes the distance between them. Both ends share one depth, so the width
    // falls in proportion to it: a gauge of equal size is four times as wide at 3 metres as at 12.
    const float expectedWidth =
        screen(point + view.Right() * halfWidth).x - screen(point - view.Right() * halfWidth).x;
    EXPECT_NEAR(drawn.Width(), expectedWidth, 0.5f) << "a nearer point draws a wider gauge";
  }

  // The fixture's pool holds two gauges; the last one out is moved behind the camera.
  UiRect& last =
      *gauges.GetGameObject().Child(gauges.GetGameObject().ChildCount() - 1).GetComponent<UiRect>();
  // Pin hides a gauge behind the camera by scaling it to 0, so the check reads the scale and not
  // the active flag.
  gauges.Pin(last, view.position - view.Forward() * 2.0f, Enemy::GaugeScale);
  EXPECT_FLOAT_EQ(last.LocalScale().x, 0) << "nothing shows behind the camera";
}

}  // namespace
}  // namespace sa
