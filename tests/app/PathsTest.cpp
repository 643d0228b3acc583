/*
 * Resolving folder paths is checked as pure string work, and creating the folders as a separate
 * step that reports failure as an error value. The real file system is used, under the test temp
 * folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/Paths.h"

namespace sa::app {
namespace {

TEST(Paths, DataDirOverridesBothFoldersAndIsCreated) {
  const std::string dir = ::testing::TempDir() + "/sa-paths/data";
  // A folder left by an earlier run would fail the check below that resolving creates nothing.
  std::filesystem::remove_all(dir);
  auto paths = ResolvePaths(dir, "/c", "silent-arc");
  ASSERT_TRUE(paths);
  EXPECT_EQ(paths.Value().dataDir, dir);
  EXPECT_EQ(paths.Value().stateDir, dir);
  EXPECT_EQ(paths.Value().contentDir, "/c");
  EXPECT_FALSE(std::filesystem::exists(dir)) << "resolving creates nothing; --check-content needs no folder";
  ASSERT_TRUE(CreateDataFolders(paths.Value()));
  EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST(Paths, XdgFoldersAreUsedWhenAbsolute) {
  const std::string base = ::testing::TempDir() + "/sa-paths-xdg";
  setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
  // A relative XDG value is ignored, so the state folder falls back to HOME plus /.local/state.
  setenv("XDG_STATE_HOME", "relative/ignored", 1);
  setenv("HOME", base.c_str(), 1);
  auto paths = ResolvePaths("", "/c", "silent-arc");
  ASSERT_TRUE(paths);
  EXPECT_EQ(paths.Value().dataDir, base + "/data/silent-arc");
  EXPECT_EQ(paths.Value().stateDir, base + "/.local/state/silent-arc");
}

TEST(Paths, UncreatableDataDirIsAnError) {
  // Resolving still succeeds here; only creation meets /proc, which takes no new folders.
  auto paths = ResolvePaths("/proc/sa-cannot-exist", "/c", "silent-arc");
  ASSERT_TRUE(paths);
  auto created = CreateDataFolders(paths.Value());
  ASSERT_FALSE(created);
  EXPECT_NE(created.GetError().message.find("choose another --data-dir"), std::string::npos);
}

}  // namespace
}  // namespace sa::app
