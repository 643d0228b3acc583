/*
 * Puts two cheap limits in front of the JSON parser: the size of the text, then its bracket depth
 * from MaxNesting. LoadJsonFile measures a file and refuses a large one before allocating for it,
 * then hands the text to ParseJson. Failures come back as an Error whose message starts with the
 * origin or path.
 */
#include "platform/base/Json.h"

#include <fstream>
#include <sstream>

namespace sa {
namespace {

// Counts nesting outside strings before the parser sees the text, so a deep file is refused
// without recursing into it.
int MaxNesting(std::string_view text) {
  // For [[1],{}] depth runs 1, 2, 1, 2, 1, 0 and the result is 2. Stray closers can take it below
  // zero, but the parser stops at the first of those anyway.
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets behind it stay uncounted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{')
      deepest = std::max(deepest, ++depth);
    else if (c == ']' || c == '}')
      --depth;
  }
  return deepest;
}

}  // namespace

Result<Json> ParseJson(std::string_view text, std::string_view origin, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    return Error{std::string(origin) + ": file is larger than " + std::to_string(limits.maxBytes) + " bytes"};
  }
  if (MaxNesting(text) > limits.maxDepth) {
    return Error{std::string(origin) + ": nesting is deeper than " + std::to_string(limits.maxDepth) +
                 " levels"};
  }
  // With exceptions off, a syntax error yields a discarded value instead of a throw.
  Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    // Parse again with exceptions only to get the parser's position text for the message.
    try {
      const Json ignored = Json::parse(text.begin(), text.end());
      (void)ignored;
    } catch (const Json::parse_error& error) {
      return Error{std::string(origin) + ": invalid JSON: " + error.what()};
    }
    return Error{std::string(origin) + ": invalid JSON"};
  }
  return parsed;
}

Result<Json> LoadJsonFile(const std::string& path, const JsonLimits& limits) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{path + ": cannot open file"};
  in.seekg(0, std::ios::end);
  // A failed tellg returns -1, which becomes the largest size_t and is refused by the default
  // limit.
  const auto size = static_cast<std::size_t>(in.tellg());
  if (size > limits.maxBytes) {
    return Error{path + ": file is larger than " + std::to_string(limits.maxBytes) + " bytes"};
  }
  in.seekg(0);
  std::string text(size, '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  return ParseJson(text, path, limits);
}

}  // namespace sa
