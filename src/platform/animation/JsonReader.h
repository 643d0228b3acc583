#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Json.h"
#include "platform/base/Result.h"

namespace sa::animation {

/// Typed reads from one content file's JSON that keep the first failure as a message naming the
/// file and the JSON path of the bad field ("animators/Agent.json: /states/2/speed: expected a
/// number"). Every read returns false once something failed, so parsers can stop at the first
/// `false` and hand `TakeError()` up.
class JsonReader {
 public:
  /// `origin` names the file in messages.
  explicit JsonReader(std::string_view origin) : origin(origin) {}

  /// JSON pointer of `key` under `path`, escaping '~' and '/' as JSON pointers do.
  static std::string Child(const std::string& path, std::string_view key);
  /// JSON pointer of array element `index` under `path`.
  static std::string Child(const std::string& path, std::size_t index);

  /// Records "origin: path: message" unless a failure is already recorded; returns false.
  bool Fail(const std::string& path, std::string_view message);
  /// True while nothing failed.
  bool IsOk() const { return !failure.has_value(); }
  /// The recorded failure; only valid after a read returned false.
  Error TakeError() { return Error{std::move(failure).value_or("")}; }

  /// Fails unless `node` is an object.
  bool ExpectObject(const Json& node, const std::string& path);
  /// Fails unless `node` is an array.
  bool ExpectArray(const Json& node, const std::string& path);
  /// Fails on the first member of `object` whose name is not in `known` (typos in hand-written
  /// files would otherwise be silently ignored).
  bool OnlyFields(const Json& object, const std::string& path, std::initializer_list<std::string_view> known);

  /// Reads a required string member.
  bool RequiredString(const Json& object, const std::string& path, std::string_view key, std::string& out);
  /// Reads a string member when present; `out` keeps its value otherwise.
  bool OptionalString(const Json& object, const std::string& path, std::string_view key, std::string& out);
  /// Reads a required finite number member.
  bool RequiredNumber(const Json& object, const std::string& path, std::string_view key, float& out);
  /// Reads a finite number member when present; `out` keeps its value otherwise.
  bool OptionalNumber(const Json& object, const std::string& path, std::string_view key, float& out);
  /// Reads a boolean member when present; `out` keeps its value otherwise.
  bool OptionalBool(const Json& object, const std::string& path, std::string_view key, bool& out);

  /// Reads `node` as a finite number.
  bool Number(const Json& node, const std::string& path, float& out);

 private:
  std::string origin;
  std::optional<std::string> failure;
};

}  // namespace sa::animation
