#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/Result.h"

namespace sa {

using Json = nlohmann::json;

/// Limits for JSON from files: the parser itself has none, so a hostile or broken file could
/// exhaust the stack or memory.
struct JsonLimits {
  std::size_t maxBytes = 8 * 1024 * 1024;  ///< largest accepted text
  int maxDepth = 64;                       ///< deepest accepted nesting of arrays and objects
};

/// Parses `text`; `origin` names the source in errors ("stages/1~10/7.json").
Result<Json> ParseJson(std::string_view text, std::string_view origin, const JsonLimits& limits = {});

/// Reads and parses a file with `ParseJson`.
Result<Json> LoadJsonFile(const std::string& path, const JsonLimits& limits = {});

}  // namespace sa
