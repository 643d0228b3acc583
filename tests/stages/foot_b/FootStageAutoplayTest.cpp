#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "FootStages.h"
#include "bot/AutoplayRunner.h"
#include "bot/GameRunFixture.h"

namespace sa::test {
namespace {

class FootStageAutoplayTest : public GameRunFixture {};

// The autoplayer plays through the same finger path as a player: every one of these stages is
// cleared in one run from a fresh store, each within the runner's attempts.
TEST_F(FootStageAutoplayTest, TheAutoplayerClearsEveryOneInOneRunFromAFreshStore) {
  const int first = std::begin(FootStages)->level;
  const int last = std::prev(std::end(FootStages))->level;
  ASSERT_EQ(last - first + 1, static_cast<int>(std::size(FootStages))) << "the levels follow one another";
  std::ostringstream text;
  const int code = bot::RunAutoplay(engine, first, last, text);
  const std::string out = text.str();
  EXPECT_EQ(code, 0) << out;
  int cleared = 0;
  for (const std::string& line : LinesOf(out)) {
    std::smatch match;
    if (!std::regex_match(line, match, StageLine)) continue;
    EXPECT_EQ(match[3], "cleared") << line;
    cleared += match[3] == "cleared";
  }
  EXPECT_EQ(cleared, static_cast<int>(std::size(FootStages))) << out;
}

}  // namespace
}  // namespace sa::test
