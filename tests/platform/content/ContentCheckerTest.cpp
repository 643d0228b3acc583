/*
 * Runs ContentChecker::CheckAll over small content folders and compares the problem lines it
 * returns. Each test writes its files first, then builds a TemplateLibrary on that folder and a
 * checker on the library. Sound files add no line, and the lines come back sorted by path whatever
 * order the files were written in.
 */
#include <gmock/gmock.h>

#include "ContentFixture.h"
#include "platform/content/ContentChecker.h"

namespace sa {
namespace {

class ContentCheckerTest : public test::ContentFixture {};

TEST_F(ContentCheckerTest, ReportsEveryFileSortedAndUsesFolderChecks) {
  Write("stages/1~10/1", R"({"name": "S"})");
  Write("stages/1~10/2", R"({"name": "S", "components": [{"type": "Mover", "speed": true}]})");
  Write("prefabs/Broken", "{ not json");
  Write("animators/Agent", R"({"anything": "goes here"})");
  TemplateLibrary library(dir.string(), registry);
  ContentChecker checker(library);
  std::vector<std::string> checked;
  // This file would fail as a template because of its unknown key. Only the line returned here
  // appears for it, so a folder check replaces the template check for its folder.
  checker.AddFolderCheck("animators", [&](const std::string& resource) {
    checked.push_back(resource);
    return std::vector<std::string>{"animators: " + resource + ": checked"};
  });
  const std::vector<std::string> problems = checker.CheckAll();
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "animators: animators/Agent: checked");
  EXPECT_THAT(problems[1], ::testing::StartsWith("content: prefabs/Broken.json: invalid JSON"));
  EXPECT_EQ(problems[2], "content: stages/1~10/2.json: /S: Mover.speed: expected a number");
  EXPECT_EQ(checked, std::vector<std::string>{"animators/Agent"});
}

TEST_F(ContentCheckerTest, HostileFilesDoNotCrash) {
  // Far beyond the 64 levels allowed, so the parser has to give up early instead of recursing
  // 100000 deep.
  Write("stages/deep", std::string(100000, '['));
  std::string noise;
  // 7919 is odd, so each run of 256 steps yields every byte value once. The noise is the same on
  // every run and includes zero bytes and invalid UTF-8.
  for (int i = 0; i < 4096; ++i) noise.push_back(static_cast<char>((i * 7919) & 0xFF));
  Write("stages/noise", noise);
  Write("stages/huge", "{\"name\": \"" + std::string(9 * 1024 * 1024, 'x') + "\"}");
  TemplateLibrary library(dir.string(), registry);
  ContentChecker checker(library);
  const auto problems = checker.CheckAll();
  ASSERT_EQ(problems.size(), 3u);
  // Sorted by path: deep, huge, noise, although huge was written last.
  EXPECT_EQ(problems[0], "content: stages/deep.json: nesting is deeper than 64 levels");
  EXPECT_THAT(problems[1], ::testing::HasSubstr("file is larger than"));
  EXPECT_THAT(problems[2], ::testing::StartsWith("content: stages/noise.json: invalid JSON"));
}

TEST_F(ContentCheckerTest, MissingFolderIsOneProblem) {
  TemplateLibrary library((dir / "none").string(), registry);
  ContentChecker checker(library);
  EXPECT_THAT(checker.CheckAll(), ::testing::ElementsAre(::testing::HasSubstr("no such content folder")));
}

}  // namespace
}  // namespace sa
