#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "RenderTestSupport.h"
#include "app/Screenshot.h"
#include "art/Palette.h"

namespace sa::app::test {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the test temp dir, emptied first.
fs::path FreshFolder(const std::string& name) {
  const fs::path folder = fs::path(::testing::TempDir()) / ("silent-arc-" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Runs the game binary with `arguments`; returns its exit code (-1 when it did not exit).
int RunGame(const std::string& arguments) {
  const std::string command = std::string("'") + SA_GAME_BINARY + "' " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

float Luma(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST(ScreenshotRun, DemoRenderWritesAPictureOfTheSceneAndItsInterface) {
  const fs::path folder = FreshFolder("demo-shot");
  const fs::path shot = folder / "out.png";
  ASSERT_EQ(RunGame("--demo-render --frames 30 --screenshot '" + shot.string() + "' --data-dir '" +
                    (folder / "data").string() + "'"),
            0)
      << "see " << (folder / "data") << " for the log";
  auto read = ReadPng(shot.string());
  ASSERT_TRUE(read.IsOk()) << read.GetError().message;
  const render::Image& image = read.Value();
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 1170);

  // Many colours: floor, walls, props, lighting, shadows, particles and the interface.
  std::set<int> colours;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    colours.insert(image.rgba[i] >> 3 << 10 | image.rgba[i + 1] >> 3 << 5 | image.rgba[i + 2] >> 3);
  }
  EXPECT_GT(colours.size(), 60u);
  // The top panel is dark where nothing is drawn on it; the slider's fill starts at its left end.
  int x = 0, y = 0;
  LogicalToPixel({80, 1975}, x, y);
  EXPECT_LT(Luma(image.At(x, y)), 0.3f);
  EXPECT_TRUE(LogicalPixelNear(image, {165, 200}, art::palette::UiAccent, 0.1f));
  // The world shows through between the panel and the slider: not one flat colour there.
  std::set<int> world;
  for (float ly = 700; ly < 1700; ly += 50) {
    LogicalToPixel({540, ly}, x, y);
    const Color c = image.At(x, y);
    world.insert(static_cast<int>(c.r * 31) << 10 | static_cast<int>(c.g * 31) << 5 |
                 static_cast<int>(c.b * 31));
  }
  EXPECT_GT(world.size(), 3u);
}

TEST(ScreenshotRun, UnwritableFileFailsTheRun) {
  const fs::path folder = FreshFolder("bad-shot");
  EXPECT_EQ(RunGame("--demo-render --frames 2 --screenshot '" + (folder / "missing" / "out.png").string() +
                    "' --data-dir '" + (folder / "data").string() + "'"),
            1);
}

TEST(ScreenshotPath, NamesNeverRepeatWithinOneSecond) {
  const fs::path folder = FreshFolder("names");
  const std::time_t now = 1700000000;
  std::set<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    const std::string path = NewScreenshotPath(folder.string(), now);
    EXPECT_EQ(fs::path(path).parent_path(), folder);
    EXPECT_EQ(fs::path(path).extension(), ".png");
    EXPECT_EQ(fs::path(path).filename().string().rfind("silent-arc-", 0), 0u) << path;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(seen.insert(path).second) << path << " came twice";
    std::ofstream(path) << "taken";
  }
}

}  // namespace
}  // namespace sa::app::test
