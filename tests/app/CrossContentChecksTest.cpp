#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/CrossContentChecks.h"

namespace sa::app {
namespace {

namespace fs = std::filesystem;

class CrossContentChecksTest : public ::testing::Test {
 protected:
  CrossContentChecksTest() {
    dir = fs::path(::testing::TempDir()) /
          ("sa-cross-" + std::to_string(::getpid()) + "-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
  }
  ~CrossContentChecksTest() override { fs::remove_all(dir); }

  void Write(const std::string& resource, const std::string& text) {
    const fs::path path = dir / (resource + ".json");
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  fs::path dir;
  ComponentRegistry registry;
};

TEST_F(CrossContentChecksTest, EveryBadPoolEntryIsOneLine) {
  Write("prefabs/pool/Blood_10", R"({"name": "Blood_10"})");
  Write("prefabs/pool/Blood_3", R"({"name": "Blood_3"})");
  Write("prefabs/pool/Smoke", R"({"name": "Smoke"})");
  Write("prefabs/pool/Rain_0", R"({"name": "Rain_0"})");
  Write("prefabs/pool/Many_5000", R"({"name": "Many_5000"})");
  Write("scenes/S",
        R"({"scene": "S", "objects": [{"name": "Pools", "components": [{"type": "ObjectPoolingManager",
      "poolingList": ["prefabs/pool/Blood_10", "prefabs/pool/Nope", "prefabs/pool/Smoke", "prefabs/pool/Rain_0",
                      "prefabs/pool/Many_5000", "prefabs/pool/Blood_3"]}]}]})");
  TemplateLibrary templates(dir.string(), registry);
  const std::string where = "content: scenes/S.json: ObjectPoolingManager.poolingList: ";
  EXPECT_THAT(
      CheckPoolLists(templates),
      ::testing::ElementsAre(
          where + "\"prefabs/pool/Nope\": no such template",
          where + "\"prefabs/pool/Smoke\": the template's name needs a count (\"Name_10\"), not \"Smoke\"",
          where + "\"prefabs/pool/Rain_0\": a pool makes from 1 to 200 copies, not 0",
          where + "\"prefabs/pool/Many_5000\": a pool makes from 1 to 200 copies, not 5000",
          where + "\"prefabs/pool/Blood_3\": the pool name \"Blood\" is also given by "
                  "\"prefabs/pool/Blood_10\""));
}

TEST_F(CrossContentChecksTest, CutsceneTracksNameOnlyCamerasTheGameBinds) {
  Write("cutscenes/Good", R"({"duration": 1, "tracks": [{"camera": "Boss", "start": 0, "end": 1}]})");
  Write("cutscenes/Bad", R"({"duration": 1, "tracks": [{"camera": "LastFire", "start": 0, "end": 1},
                                                       {"camera": "LastFlre", "start": 0, "end": 1}]})");
  TemplateLibrary templates(dir.string(), registry);
  EXPECT_THAT(CheckCutsceneCameras(templates), ::testing::ElementsAre(::testing::StartsWith(
                                                   "cutscene: cutscenes/Bad.json: tracks[1].camera: "
                                                   "\"LastFlre\" is not a camera the game binds (Default, "
                                                   "LastFire")));
}

}  // namespace
}  // namespace sa::app
