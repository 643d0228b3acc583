#include <gtest/gtest.h>

#include <string>

#include "platform/base/Result.h"

namespace sa {
namespace {

Result<std::string> Named(bool succeeds) {
  if (succeeds) return std::string("a named value");
  return Error{"settings: store.sqlite3: the disk is full"};
}

Result<void> Done(bool succeeds, int& calls) {
  ++calls;
  if (succeeds) return Ok();
  return Error{"audio: no free voice"};
}

// Each caller records how far it got, so a test sees both what it returned and whether the code
// after the helper ran.
struct Trace {
  int calls = 0;
  bool reachedEnd = false;
};

// A value result held in a name, passed up into a result of another type.
Result<int> LengthOfNamed(bool succeeds, Trace& trace) {
  Result<std::string> named = Named(succeeds);
  SA_RETURN_IF_ERROR(named);
  trace.reachedEnd = true;
  return static_cast<int>(named.Value().size());
}

// A void result made in place, passed up into a void result.
Result<void> ChainOfDone(bool succeeds, Trace& trace) {
  SA_RETURN_IF_ERROR(Done(succeeds, trace.calls));
  trace.reachedEnd = true;
  return Ok();
}

Result<int> WithContext(bool succeeds) {
  Result<std::string> named = Named(succeeds);
  SA_RETURN_IF_ERROR(named, "cutscene: ");
  return 1;
}

TEST(ResultReturnIfError, PassesTheErrorUpUnchangedAndGoesOnWhenItSucceeds) {
  struct Case {
    const char* name;
    bool succeeds;
    bool reachesEnd;
    std::string message;
  };
  const Case cases[] = {
      {"a value that failed", false, false, "settings: store.sqlite3: the disk is full"},
      {"a value that succeeded", true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trace trace;
    Result<int> length = LengthOfNamed(c.succeeds, trace);
    EXPECT_EQ(trace.reachedEnd, c.reachesEnd);
    ASSERT_EQ(length.IsOk(), c.succeeds);
    if (c.succeeds) {
      // The helper only looked: the value is still there to use.
      EXPECT_EQ(length.Value(), static_cast<int>(std::string("a named value").size()));
    } else {
      EXPECT_EQ(length.GetError().message, c.message);
    }
  }
}

TEST(ResultReturnIfError, AVoidResultMadeInPlaceIsEvaluatedOnce) {
  for (bool succeeds : {false, true}) {
    SCOPED_TRACE(succeeds ? "succeeded" : "failed");
    Trace trace;
    Result<void> chained = ChainOfDone(succeeds, trace);
    EXPECT_EQ(trace.calls, 1);
    EXPECT_EQ(trace.reachedEnd, succeeds);
    ASSERT_EQ(chained.IsOk(), succeeds);
    if (!succeeds) {
      EXPECT_EQ(chained.GetError().message, "audio: no free voice");
    }
  }
}

TEST(ResultReturnIfError, AContextGoesBeforeTheMessage) {
  Result<int> failed = WithContext(false);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.GetError().message, "cutscene: settings: store.sqlite3: the disk is full");
  EXPECT_TRUE(WithContext(true));
}

}  // namespace
}  // namespace sa
