/*
 * Checks the two outcomes of ParseJson and LoadJsonFile: a result that tests true and carries the
 * document, or one that tests false and carries a message starting with the origin or path the
 * caller gave.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Json.h"

namespace sa {
namespace {

TEST(Json, ParsesValidText) {
  auto parsed = ParseJson(R"({"a": [1, 2, {"b": "x"}]})", "test.json");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed.Value()["a"][2]["b"], "x");
}

TEST(Json, RefusesTextOverTheLimits) {
  struct Case {
    std::string text;
    JsonLimits limits;
    std::string expected;
  };
  // The 200 brackets are never closed, yet the depth error is expected, so the limit acts before
  // the missing ends are noticed. The second text has 29 bytes against 10, the third three levels
  // against two.
  const Case cases[] = {
      {std::string(200, '['), {}, "test.json: nesting is deeper than 64 levels"},
      {R"({"a": "12345678901234567890"})", {.maxBytes = 10}, "test.json: file is larger than 10 bytes"},
      {"[[[1]]]", {.maxDepth = 2}, "test.json: nesting is deeper than 2 levels"},
  };
  for (const Case& c : cases) {
    auto parsed = ParseJson(c.text, "test.json", c.limits);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.GetError().message, c.expected);
  }
}

TEST(Json, BracketsInsideStringsDoNotCountAsNesting) {
  // The object uses up the one level allowed. The escaped quote does not end the string, so the
  // brackets after it are still text.
  EXPECT_TRUE(ParseJson(R"({"text": "[[[[[[\"[[[["})", "t.json", {.maxDepth = 1}));
}

TEST(Json, MalformedTextNamesTheOrigin) {
  for (const char* text : {"{", "", "{\"a\": }", "nul", "[1,]"}) {
    auto parsed = ParseJson(text, "stages/x.json");
    ASSERT_FALSE(parsed) << text;
    EXPECT_EQ(parsed.GetError().message.rfind("stages/x.json: invalid JSON", 0), 0u)
        << parsed.GetError().message;
  }
}

TEST(Json, MissingFileIsAnError) {
  auto loaded = LoadJsonFile("/nonexistent/file.json");
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.GetError().message, "/nonexistent/file.json: cannot open file");
}

}  // namespace
}  // namespace sa
