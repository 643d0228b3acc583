/*
 * Checks that log lines reach nested captures and a file unchanged, with echo switched off during
 * each test and back on afterwards because the setting outlives the test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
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
  EXPECT_TRUE(outer.Contains(" [ ObjectPooling ] Return Failed"));
  // Without the leading space there is no match, so Contains compares whole lines and not parts of
  // them.
  EXPECT_FALSE(outer.Contains("[ ObjectPooling ] Return Failed"));
  // The inner capture's line is counted here too.
  EXPECT_EQ(outer.Lines().size(), 3u);
  log::SetEcho(true);
}

TEST(Log, FileReceivesEveryLine) {
  const std::string path = ::testing::TempDir() + "/sa-log-test.log";
  // Keeps lines left by an earlier run from being read back.
  std::remove(path.c_str());
  log::SetEcho(false);
  ASSERT_TRUE(log::OpenFile(path));
  log::Info("one");
  log::Info("two");
  log::CloseFile();
  log::SetEcho(true);
  std::ifstream in(path);
  std::string a, b;
  std::getline(in, a);
  std::getline(in, b);
  EXPECT_EQ(a, "one");
  EXPECT_EQ(b, "two");
  EXPECT_FALSE(log::OpenFile("/nonexistent-dir/x.log"));
}

}  // namespace
}  // namespace sa
