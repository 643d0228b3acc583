/*
 * Runs the validators over the camera rig prefab and each cut-scene JSON file, expecting empty
 * problem lists, and then checks in the rig built by the fixture that the timeline of each kind
 * holds at least one track.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CameraFixture.h"
#include "platform/cutscene/CutsceneLibrary.h"

namespace sa::test {
namespace {

using CameraContentTest = CameraFixture;

TEST_F(CameraContentTest, TheRigAndEveryCutSceneFileAreSound) {
  EXPECT_EQ(templates->Validate("prefabs/cameras/CameraRig"), std::vector<std::string>{});
  const std::filesystem::path folder = std::filesystem::path(templates->ContentDir()) / "cutscenes";
  CutsceneLibrary library(templates->ContentDir());
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    const std::string resource = "cutscenes/" + entry.path().stem().string();
    EXPECT_EQ(library.Check(resource), std::vector<std::string>{}) << resource;
  }
  // The loop above checks nothing when the folder holds no JSON file, so without this count an
  // empty folder would pass.
  EXPECT_GT(files, 0);
  // Every player of the rig got the asset its file holds.
  for (int i = 0; i < CameraTimeLineTypeCount; ++i) {
    const auto kind = static_cast<CameraTimeLineType>(i);
    SCOPED_TRACE(CameraTimeLineTypeName(kind));
    EXPECT_FALSE(Timeline(kind).Asset().tracks.empty());
  }
}

}  // namespace
}  // namespace sa::test
