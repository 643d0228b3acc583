/*
 * Checks that cutscene files load once per library, that errors name the file and place, and that
 * Prepare hands assets to the players in a built object tree. The fixture writes one valid and one
 * invalid cutscene into a folder of its own. The Prepare test first builds a rig through
 * TemplateLibrary and then passes its root to CutsceneLibrary, because the players must exist
 * before they can receive assets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/TemplateLibrary.h"
#include "platform/cutscene/CutsceneComponents.h"
#include "platform/cutscene/CutsceneLibrary.h"
#include "platform/cutscene/CutscenePlayer.h"

namespace sa {
namespace {

// Owns a temporary content folder for each test, created in the constructor and removed in the
// destructor.
class CutsceneLibraryTest : public ::testing::Test {
 protected:
  CutsceneLibraryTest() {
    // The running test's name is part of the path, so tests of this fixture do not share files.
    dir = std::filesystem::path(::testing::TempDir()) /
          ("sa-cutscene-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears anything left by a run that ended before its destructor.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "cutscenes");
    std::filesystem::create_directories(dir / "rigs");
    // Needed before a template can name "CutscenePlayer" as a component type.
    RegisterCutsceneComponents(registry);
    Write("cutscenes/Victory", R"({"duration": 2, "tracks": [{"camera": "Victory"}]})");
    // Wrong in one way only: the track ends at 3 while the cutscene lasts 2.
    Write("cutscenes/Broken", R"({"duration": 2, "tracks": [{"camera": "Victory", "end": 3}]})");
  }
  ~CutsceneLibraryTest() override { std::filesystem::remove_all(dir); }

  void Write(const std::string& resource, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // library reads it. It creates no folders, which is why the constructor makes them.
    std::ofstream(dir / (resource + ".json"), std::ios::binary) << text;
  }

  std::filesystem::path dir;
  ComponentRegistry registry;
  World world;
};

TEST_F(CutsceneLibraryTest, LoadsOnceAndNamesTheFileInErrors) {
  CutsceneLibrary library(dir.string());
  auto first = library.Load("cutscenes/Victory");
  ASSERT_TRUE(first) << first.GetError().message;
  EXPECT_EQ(first.Value()->origin, "cutscenes/Victory.json");
  EXPECT_FLOAT_EQ(first.Value()->duration, 2);
  auto again = library.Load("cutscenes/Victory");
  ASSERT_TRUE(again);
  // Both loads must yield the same asset handle, not two equal copies.
  EXPECT_EQ(again.Value(), first.Value());

  EXPECT_TRUE(library.Check("cutscenes/Victory").empty());
  EXPECT_EQ(library.Check("cutscenes/Broken"),
            std::vector<std::string>{
                "cutscene: cutscenes/Broken.json: /tracks/0/end: must not be past the duration (2)"});
  auto missing = library.Load("cutscenes/Nope");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.GetError().message.find("cutscenes/Nope.json: cannot open file"), std::string::npos)
      << missing.GetError().message;
}

// The three players cover a valid cutscene on an inactive object, a missing file, and no cutscene
// at all. Prepare must report the missing one and still serve the valid one.
TEST_F(CutsceneLibraryTest, PrepareGivesScenePlayersTheirAssets) {
  Write("rigs/Cutscenes", R"({ "name": "Cutscenes", "children": [
    { "name": "Victory", "active": false,
      "components": [ { "type": "CutscenePlayer", "cutscene": "cutscenes/Victory", "clock": 1 } ] },
    { "name": "Window", "components": [ { "type": "CutscenePlayer", "cutscene": "cutscenes/Window" } ] },
    { "name": "Coded", "components": [ { "type": "CutscenePlayer" } ] } ] })");
  TemplateLibrary templates(dir.string(), registry);
  auto built = templates.Instantiate(world, "rigs/Cutscenes");
  ASSERT_TRUE(built) << built.GetError().message;
  GameObject& root = *built.Value();

  CutsceneLibrary library(dir.string());
  auto prepared = library.Prepare(root);
  // Window's missing file fails the call as a whole. The message adds the player's object path, as
  // the file name alone would not say who asked for it.
  ASSERT_FALSE(prepared);
  EXPECT_NE(prepared.GetError().message.find("cutscenes/Window.json: cannot open file"), std::string::npos);
  EXPECT_NE(prepared.GetError().message.find("(CutscenePlayer on /Cutscenes/Window)"), std::string::npos)
      << prepared.GetError().message;

  const auto* victory = root.FindChild("Victory")->GetComponent<CutscenePlayer>();
  EXPECT_EQ(victory->ResourcePath(), "cutscenes/Victory");
  // The template gives the clock as a number; 1 selects Real.
  EXPECT_EQ(victory->Clock(), CutsceneClock::Real);
  EXPECT_EQ(victory->Asset().origin, "cutscenes/Victory.json") << "inactive players are prepared too";
  ASSERT_EQ(victory->Asset().tracks.size(), 1u);
  // A player without a cutscene path is no error: it keeps an asset with no tracks.
  EXPECT_TRUE(root.FindChild("Coded")->GetComponent<CutscenePlayer>()->Asset().tracks.empty());
}

}  // namespace
}  // namespace sa
