#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "aiming/PlayerAnimatorController.h"
#include "aiming/PlayerController.h"
#include "aiming/WeaponController.h"
#include "bot/ControlTapper.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/ui/Text.h"
#include "progress/Progress.h"
#include "support/GameFixture.h"
#include "ui/AgentSkinPanel.h"
#include "ui/MainUiController.h"
#include "ui/NewAgentPanel.h"
#include "ui/ShownScreen.h"
#include "ui/SkinButton.h"
#include "ui/SkinController.h"
#include "ui/SuccessedPennel.h"

namespace sa {
namespace {

namespace fs = std::filesystem;

/// The real game over a settings file, so a test can tell what was committed (what a restart
/// would find) from what only sits in the running store.
class SkinTest : public test::GameFixture {
 protected:
  SkinTest() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    folder = fs::path(::testing::TempDir()) / ("sa-skins-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    auto store = SqliteSettingsStore::Open((folder / "settings.db").string());
    EXPECT_TRUE(store) << store.GetError().message;
    if (store) engine.SetSettings(std::move(store).Value());
  }
  ~SkinTest() override {
    engine.GetWorld().DestroyAll();
    engine.SetSettings(SqliteSettingsStore::OpenInMemory());
    fs::remove_all(folder);
  }

  /// The integer under `key` as a fresh open of the settings file reads it.
  std::optional<int> Committed(std::string_view key) {
    auto store = SqliteSettingsStore::Open((folder / "settings.db").string());
    if (!store || !store.Value()->HasKey(key)) return std::nullopt;
    return store.Value()->GetInt(key, 0);
  }
  int Stored(Progress::IntKey key) { return Progress(engine.Settings()).Get(key); }

  /// A press where the interface routes it to `control`'s button, as a player's finger would.
  void Press(const GameObject& control) {
    engine.Ui().UpdateLayout();
    const std::optional<Vec2> point = bot::ControlTapper::TapPoint(engine.Ui(), control);
    ASSERT_TRUE(point) << control.Path() << " cannot be pressed";
    TapAt(*point);
  }
  /// The title's agents control; the agent panel is up when it returns.
  void OpenAgentPanel() {
    const GameObject* agents = ShownScreen::Now().agents;
    ASSERT_NE(agents, nullptr) << "the title shows its agents control";
    Press(*agents);
    ASSERT_EQ(ShownScreen::Now().screen, UiScreen::Agents);
    Seconds(0.6);
  }
  void PressSkin(int skin) { Press(Panel().GetSkins()[static_cast<std::size_t>(skin)]->GetGameObject()); }

  AgentSkinPanel& Panel() { return *AgentSkinPanel::Instance(); }
  SkinController& Catalogue() { return *SkinController::Instance(); }
  /// Whether `child` ("Lock", "Check") of skin button `skin` shows.
  bool Badge(int skin, const char* child) {
    return Panel().GetSkins()[static_cast<std::size_t>(skin)]->GetGameObject().FindChild(child)->ActiveSelf();
  }
  /// The weapon model each hand of the player agent shows, as skin numbers (-1: another or none).
  std::vector<int> AgentWeapons() {
    std::vector<int> shown;
    const PlayerAnimatorController& agent = *PlayerAnimatorController::Instance();
    for (const Ref<WeaponController>& hand : {agent.leftGuns, agent.rightGuns}) {
      int skin = -1;
      for (std::size_t i = 0; i < hand->skins.size(); ++i) {
        if (hand->currentSkin.Get() == hand->skins[i].Get() && hand->skins[i]->ActiveSelf())
          skin = static_cast<int>(i);
      }
      shown.push_back(skin);
    }
    return shown;
  }
  Color AgentBody() { return PlayerController::Instance()->render->color; }
  /// The panel control a press where the price tag stands reaches now (the tag, select and use
  /// controls share that place; the one in front takes the press).
  const GameObject* ControlAtTheTag() {
    engine.Ui().UpdateLayout();
    const Vec2 place = Panel().price->GetComponent<UiRect>()->ScreenBounds().Center();
    const UiRect* reached = engine.Ui().PressTarget(place);
    return reached ? &reached->GetGameObject() : nullptr;
  }
  /// Whether a control of the panel can be seen: active and grown to its full size.
  static bool Visible(const GameObject& control) {
    return control.IsActiveInHierarchy() && control.GetTransform().LocalScale().x > 0.99f;
  }

  fs::path folder;
};

TEST_F(SkinTest, AFreshInstallOwnsSkinZeroOnlyAndWearsIt) {
  LoadGame();
  ASSERT_EQ(Catalogue().SkinCount(), 15);
  for (int skin = 0; skin < Catalogue().SkinCount(); ++skin) {
    SCOPED_TRACE(skin);
    EXPECT_EQ(SkinController::IsBuyedSkin(skin), skin == 0);
  }
  EXPECT_EQ(SkinController::EquippedSkin(), 0);
  EXPECT_THAT(AgentWeapons(), ::testing::ElementsAre(0, 0));
  EXPECT_EQ(AgentBody(), Catalogue().skins[0].color);

  OpenAgentPanel();
  EXPECT_TRUE(Badge(0, "Check")) << "skin 0 shows as the equipped one";
  EXPECT_FALSE(Badge(0, "Lock"));
  for (int skin = 1; skin < Catalogue().SkinCount(); ++skin) {
    SCOPED_TRACE(skin);
    EXPECT_TRUE(Badge(skin, "Lock"));
  }
  EXPECT_EQ(Panel().skinName->GetText(), Catalogue().names[0]);
}

// Buying goes through the agent panel's controls: the skin's button, then the price tag.
struct PurchaseCase {
  const char* name;
  int moneyOverPrice;  ///< the money before, less the price
  bool bought;
};

class PurchaseTest : public SkinTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, StoresOwnershipAndDebitsWithTheRollUpOrOnlyLogsTheShortfall) {
  const PurchaseCase& c = GetParam();
  LoadGame();
  constexpr int Skin = 2;
  const int price = Catalogue().prices[Skin];
  const int before = price + c.moneyOverPrice;
  Game().SetMoney(before);
  Progress(engine.Settings()).Set(Progress::Money, before);
  MainUiController::Instance()->UpdateMoney();
  OpenAgentPanel();
  PressSkin(Skin);
  Seconds(0.6);
  ASSERT_TRUE(Visible(*Panel().price)) << "an unowned skin offers its price tag";
  EXPECT_EQ(Panel().priceText->GetText(), std::to_string(price));
  logLines.Clear();
  const std::optional<int> committedMoney = Committed(Progress::Money.name);

  Press(*Panel().price);
  const int after = c.bought ? before - price : before;
  EXPECT_EQ(Stored(Progress::Money), after) << "the debit is stored before the roll-up shows it";
  EXPECT_EQ(Committed(Progress::Money.name), c.bought ? std::optional<int>(after) : committedMoney);
  EXPECT_EQ(SkinController::IsBuyedSkin(Skin), c.bought);
  EXPECT_EQ(Committed(Progress::SkinKey(Skin)).value_or(0), c.bought ? 1 : 0);
  EXPECT_EQ(Committed(Progress::UseSkin.name).value_or(0), c.bought ? Skin : 0);
  EXPECT_THAT(logLines.Lines(),
              ::testing::Contains(c.bought ? "Skin 구매 성공" : "Skin 구매 실패 ( 돈 부족 )"));
  EXPECT_THAT(logLines.Lines(), ::testing::Not(::testing::Contains(c.bought ? "Skin 구매 실패 ( 돈 부족 )"
                                                                            : "Skin 구매 성공")));
  if (c.bought) {
    Seconds(0.2);
    EXPECT_LT(Game().money, before) << "the money rolls down to the new amount";
    EXPECT_GT(Game().money, after);
  }
  Seconds(0.6);
  EXPECT_EQ(Game().money, after);
  EXPECT_EQ(MainUiController::Instance()->money->GetText(), std::to_string(after));
  EXPECT_EQ(SkinController::EquippedSkin(), c.bought ? Skin : 0);
  EXPECT_THAT(AgentWeapons(), ::testing::Each(c.bought ? Skin : 0));
  EXPECT_EQ(AgentBody(), Catalogue().skins[c.bought ? Skin : 0].color);
  // The price tag gives way to the controls of an owned skin, or stays up for another try.
  EXPECT_EQ(Visible(*Panel().price), !c.bought);
  const GameObject* front = ControlAtTheTag();
  if (c.bought) {
    EXPECT_TRUE(Panel().select->ActiveSelf());
    EXPECT_TRUE(front == Panel().start.Get() || front == Panel().select.Get())
        << (front ? front->Path() : "nothing");
  } else {
    EXPECT_EQ(front, Panel().price.Get()) << (front ? front->Path() : "nothing");
  }
  EXPECT_EQ(Badge(Skin, "Check"), c.bought);
  EXPECT_EQ(Badge(Skin, "Lock"), !c.bought);
  EXPECT_EQ(Badge(0, "Check"), !c.bought);
}

INSTANTIATE_TEST_SUITE_P(Money, PurchaseTest,
                         ::testing::Values(PurchaseCase{"ExactlyThePrice", 0, true},
                                           PurchaseCase{"OneShort", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinTest, SelectingAnOwnedSkinEquipsItAndTheAgentsWeaponFollows) {
  constexpr int Skin = 7;
  Progress(engine.Settings()).SetSkinFlag(Skin, 1);
  LoadGame();
  Game().SetMoney(0);
  OpenAgentPanel();
  EXPECT_TRUE(Badge(Skin, "Check") == false && Badge(Skin, "Lock") == false) << "owned, not equipped";

  PressSkin(Skin);
  EXPECT_EQ(Panel().weaponName->GetText(), Catalogue().weaponNames[Skin]);
  Seconds(0.6);
  EXPECT_FALSE(Visible(*Panel().start));
  EXPECT_FALSE(Visible(*Panel().price));
  ASSERT_TRUE(Visible(*Panel().select)) << "an owned skin offers the select control, not a price";
  EXPECT_EQ(SkinController::EquippedSkin(), 0) << "trying a skin on equips nothing";
  EXPECT_THAT(AgentWeapons(), ::testing::Each(0));

  Press(*Panel().select);
  EXPECT_EQ(SkinController::EquippedSkin(), Skin);
  EXPECT_EQ(Committed(Progress::UseSkin.name).value_or(0), Skin);
  EXPECT_EQ(Game().money, 0) << "an owned skin costs nothing";
  EXPECT_THAT(AgentWeapons(), ::testing::Each(Skin));
  EXPECT_EQ(AgentBody(), Catalogue().skins[Skin].color);
  Seconds(0.6);
  EXPECT_TRUE(Visible(*Panel().start)) << "the use control of the equipped skin";
  EXPECT_TRUE(Badge(Skin, "Check"));
  EXPECT_FALSE(Badge(0, "Check"));
  EXPECT_FALSE(Badge(0, "Lock"));

  // The next opening starts on the equipped skin.
  Press(*Panel().close);
  EXPECT_FALSE(Panel().IsOpen());
  Seconds(0.6);
  OpenAgentPanel();
  EXPECT_EQ(Panel().skinName->GetText(), Catalogue().names[Skin]);
}

// The draw of the new agent, straight from the stored ownership: each case is drawn under
// several seeds, and every draw must land in the case's range.
TEST_F(SkinTest, TheNewAgentIsDrawnFromTheRangeTheOwnedSkinsLeave) {
  struct Case {
    const char* name;
    bool firstDrawn;  ///< `Progress::GetFirstNewSkin` already 1
    int ownedFrom;    ///< skins from this index up are owned (15: none)
    int min, max;     ///< where every draw lands
    bool unowned;     ///< every draw is of a skin not owned
  };
  LoadGame();
  NewAgentPanel& panel = *NewAgentPanel::Instance();
  const int count = Catalogue().SkinCount();
  for (const Case& c : {Case{"the first, nothing bought", false, 15, 6, 9, true},
                        Case{"the first, six to nine bought", false, 6, 6, 9, false},
                        Case{"a later one", true, 15, 1, 14, true},
                        Case{"a later one, four up owned", true, 4, 1, 3, true}}) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      for (int skin = 1; skin < count; ++skin)
        Progress(engine.Settings()).SetSkinFlag(skin, skin >= c.ownedFrom);
      Progress(engine.Settings()).Set(Progress::GetFirstNewSkin, c.firstDrawn);
      panel.randomSkin = 0;
      engine.GetRandom().Seed(seed);
      panel.RandomSkin();
      EXPECT_GE(panel.randomSkin, c.min);
      EXPECT_LE(panel.randomSkin, c.max);
      if (c.unowned) {
        EXPECT_FALSE(SkinController::IsBuyedSkin(panel.randomSkin));
      }
      EXPECT_EQ(Committed(Progress::GetFirstNewSkin.name).value_or(0), 1)
          << "the first draw is recorded at once";
    }
  }
}

// The full gauge after a cleared stage: level 3's agent is free, later ones are offered for a
// video or declined. Either control leads to the next stage.
struct NewAgentCase {
  const char* name;
  int level;
  float gauge;         ///< stored before the stage, so that this clear fills it
  bool free;           ///< the free control shows instead of the video and decline ones
  bool pressTheOffer;  ///< press the free control; otherwise decline
};

class NewAgentTest : public SkinTest, public ::testing::WithParamInterface<NewAgentCase> {};

TEST_P(NewAgentTest, TheFreeControlGrantsTheDrawnSkinAndDeclineOnlyMovesOn) {
  const NewAgentCase& c = GetParam();
  StoreProgress(c.level, c.level - 1);
  Progress(engine.Settings()).Set(Progress::NewAgent, c.gauge);
  LoadGame();
  StartStage();
  // What the last kill does once the stage is clear.
  MainUiController::Instance()->Fade(0.7f);
  SuccessedPennel::Instance()->Open();
  NewAgentPanel& panel = *NewAgentPanel::Instance();
  ASSERT_TRUE(FramesUntil([&] { return panel.IsOpen(); }, 180)) << "the gauge fills and the panel opens";
  Seconds(1);
  const int drawn = panel.randomSkin;
  if (c.level == 3) {
    EXPECT_THAT(drawn, ::testing::AllOf(::testing::Ge(6), ::testing::Le(9))) << "the first agent";
  }
  EXPECT_FALSE(SkinController::IsBuyedSkin(drawn));
  EXPECT_EQ(panel.skinName->GetText(), Catalogue().names[static_cast<std::size_t>(drawn)]);
  EXPECT_EQ(panel.getAgent->ActiveSelf(), c.free);
  EXPECT_EQ(panel.getAgentRV->ActiveSelf(), !c.free);
  EXPECT_EQ(panel.noThk->ActiveSelf(), !c.free);

  Press(c.pressTheOffer ? *panel.getAgent : *panel.noThk);
  ASSERT_TRUE(FramesUntil([&] { return Stages().totalStageNumber == c.level + 1; }, 120))
      << "the fade ends in the next stage";
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_FLOAT_EQ(Game().newAgentGague, 0);
  const bool granted = c.pressTheOffer;
  EXPECT_EQ(SkinController::IsBuyedSkin(drawn), granted);
  EXPECT_EQ(Committed(Progress::SkinKey(drawn)).value_or(0), granted ? 1 : 0);
  EXPECT_EQ(SkinController::EquippedSkin(), granted ? drawn : 0);
  EXPECT_THAT(AgentWeapons(), ::testing::Each(granted ? drawn : 0));
}

INSTANTIATE_TEST_SUITE_P(Levels, NewAgentTest,
                         ::testing::Values(NewAgentCase{"LevelThreeTakesTheFreeAgent", 3, 0.70f, true, true},
                                           NewAgentCase{"LevelFourDeclines", 4, 0.90f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sa
