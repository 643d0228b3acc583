/*
 * Checks where a log line goes: to in-memory captures, to a file with a time in front, and to the
 * terminal. The echo setting is shared by all tests in the process, so a test that silences it
 * turns it on again at the end, and the terminal test counts on finding it on. Files are closed
 * before they are read back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/log/Log.h"

namespace sa {
namespace {

TEST(Log, CapturesSeeExactLinesAndNest) {
  log::SetEcho(false);
  log::Capture outer;
  log::Info(" [ ObjectPooling ] Return Failed");
  {
    log::Capture inner;
    log::Warning("second");
    EXPECT_EQ(inner.Lines(), std::vector<std::string>{"second"});
  }
  log::Error("third");
  // The pair shows that whole lines are compared: without its leading space the text is still a
  // substring of the line, yet it must not match.
  EXPECT_TRUE(outer.Contains(" [ ObjectPooling ] Return Failed"));
  EXPECT_FALSE(outer.Contains("[ ObjectPooling ] Return Failed"));
  // The inner capture does not take its line away from the outer one, which sees all three.
  EXPECT_EQ(outer.Lines().size(), 3u);
  log::SetEcho(true);
}

std::vector<std::string> ReadLines(const std::string& path) {
  // A file that cannot be opened gives an empty list, because the first getline already fails; the
  // callers' size checks then report it.
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Log, FileLinesCarryTheSecondsSinceStartAndTheirLevel) {
  const std::string path = ::testing::TempDir() + "/sa-log-times.log";
  std::remove(path.c_str());
  log::SetEcho(false);
  log::Capture capture;
  ASSERT_TRUE(log::OpenFile(path));
  log::Info("one");
  log::Warning("two");
  log::Error("three");
  log::Detail("four");
  log::CloseFile();
  log::SetEcho(true);
  const std::vector<std::string> lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 4u);
  // The whole line must match: padding, seconds with three decimals, then the level, as in "
  // 0.012 warning: two". Info and detail lines carry no level word.
  const char* expected[] = {R"( *\d+\.\d{3} one)", R"( *\d+\.\d{3} warning: two)",
                            R"( *\d+\.\d{3} error: three)", R"( *\d+\.\d{3} four)"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], std::regex(expected[i]))) << lines[i];
  }
  // Captures keep the bare text, whatever the level.
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"one", "two", "three", "four"}));
}

TEST(Log, DetailLinesStayOffTheTerminal) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  log::Detail("ALSA lib pcm.c: no card");
  log::Info("shown");
  // Fetching the output also ends the capture, so both streams are restored before an expectation
  // can print a failure.
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "shown\n");
  EXPECT_EQ(err, "");
}

TEST(Log, RunFilesKeepTheLastRunsOnly) {
  const std::string dir = ::testing::TempDir() + "/sa-log-rotation";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/game.log";
  log::SetEcho(false);
  for (int run = 1; run <= 6; ++run) {
    // When run 6 opens its file, runs 5, 4, 3 and 2 are on disk. The first three move one number
    // up and run 2 drops out, as the limit of 4 includes the current file.
    ASSERT_TRUE(log::OpenRunFile(path, 4));
    log::Info("run " + std::to_string(run));
    log::CloseFile();
  }
  log::SetEcho(true);
  // The newest run in the plain name, the three before it numbered by age; runs 1 and 2 are gone.
  const std::pair<std::string, std::string> expected[] = {
      {"game.log", "run 6"}, {"game.log.1", "run 5"}, {"game.log.2", "run 4"}, {"game.log.3", "run 3"}};
  for (const auto& [name, text] : expected) {
    const std::vector<std::string> lines = ReadLines(dir + "/" + name);
    ASSERT_EQ(lines.size(), 1u) << name;
    EXPECT_TRUE(lines[0].ends_with(" " + text)) << name << ": " << lines[0];
  }
  // Counting the entries shows that no game.log.4 is left behind, which the loop above would not
  // notice.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
            4);
  EXPECT_FALSE(log::OpenRunFile(dir + "/no-such-folder/game.log", 4));
}

TEST(Log, FileReceivesEveryLine) {
  const std::string path = ::testing::TempDir() + "/sa-log-test.log";
  std::remove(path.c_str());
  log::SetEcho(false);
  ASSERT_TRUE(log::OpenFile(path));
  log::Info("one");
  log::Info("two");
  log::CloseFile();
  log::SetEcho(true);
  const std::vector<std::string> lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ends_with(" one")) << lines[0];
  EXPECT_TRUE(lines[1].ends_with(" two")) << lines[1];
  EXPECT_FALSE(log::OpenFile("/nonexistent-dir/x.log"));
}

}  // namespace
}  // namespace sa
