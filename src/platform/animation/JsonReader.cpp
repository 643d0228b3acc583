/*
 * Reads typed values from JSON and stops at the first problem, whose message is kept in `failure`.
 * The reads test that member first, so after a failure they return false without looking at the
 * node or changing `out`. The required variants check presence and pass on to the optional ones,
 * and float reads all end in `Number`. `Fail` returns false, so callers can report and return in
 * one statement.
 */
#include "platform/animation/JsonReader.h"

#include <cmath>

namespace sa::animation {

// Under "/states", the key "a/b~c" becomes "/states/a~1b~0c". Going through the key once,
// character by character, keeps the '~' of an added "~1" from being escaped again.
std::string JsonReader::Child(const std::string& path, std::string_view key) {
  std::string out = path;
  out += '/';
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string JsonReader::Child(const std::string& path, std::size_t index) {
  return path + '/' + std::to_string(index);
}

bool JsonReader::Fail(const std::string& path, std::string_view message) {
  // The first failure wins, so an outer parser that also fails on the way up cannot replace the
  // more precise inner message.
  if (!failure) {
    std::string text = origin;
    text += ": ";
    // The root's path is empty and is shown as "/" so the message still has a visible place.
    text += path.empty() ? std::string("/") : path;
    text += ": ";
    text += message;
    failure = std::move(text);
  }
  return false;
}

bool JsonReader::ExpectObject(const Json& node, const std::string& path) {
  if (!IsOk()) return false;
  return node.is_object() || Fail(path, "expected an object");
}

bool JsonReader::ExpectArray(const Json& node, const std::string& path) {
  if (!IsOk()) return false;
  return node.is_array() || Fail(path, "expected an array");
}

// Expects `object` to have passed `ExpectObject`. For the field "spede", with "type" and "default"
// known, the message at that field's path reads "unknown field (known fields: type default)".
bool JsonReader::OnlyFields(const Json& object, const std::string& path,
                            std::initializer_list<std::string_view> known) {
  if (!IsOk()) return false;
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool found = false;
    for (std::string_view name : known) found = found || it.key() == name;
    if (found) continue;
    std::string message = "unknown field (known fields:";
    for (std::string_view name : known) {
      message += ' ';
      message += name;
    }
    message += ')';
    return Fail(Child(path, it.key()), message);
  }
  return true;
}

bool JsonReader::RequiredString(const Json& object, const std::string& path, std::string_view key,
                                std::string& out) {
  if (!IsOk()) return false;
  // Only a missing key is reported as missing. A key holding null is present and fails the type
  // check in `OptionalString` instead.
  if (!object.contains(key)) return Fail(Child(path, key), "required field is missing");
  return OptionalString(object, path, key, out);
}

bool JsonReader::OptionalString(const Json& object, const std::string& path, std::string_view key,
                                std::string& out) {
  if (!IsOk()) return false;
  const auto it = object.find(key);
  // An absent key is a success that leaves `out` alone, so callers put the default there before
  // the call.
  if (it == object.end()) return true;
  if (!it->is_string()) return Fail(Child(path, key), "expected a string");
  out = it->get<std::string>();
  return true;
}

bool JsonReader::RequiredNumber(const Json& object, const std::string& path, std::string_view key,
                                float& out) {
  if (!IsOk()) return false;
  if (!object.contains(key)) return Fail(Child(path, key), "required field is missing");
  return OptionalNumber(object, path, key, out);
}

bool JsonReader::OptionalNumber(const Json& object, const std::string& path, std::string_view key,
                                float& out) {
  if (!IsOk()) return false;
  const auto it = object.find(key);
  if (it == object.end()) return true;
  return Number(*it, Child(path, key), out);
}

bool JsonReader::OptionalBool(const Json& object, const std::string& path, std::string_view key, bool& out) {
  if (!IsOk()) return false;
  const auto it = object.find(key);
  if (it == object.end()) return true;
  // Numbers are not converted: 0 and 1 are refused.
  if (!it->is_boolean()) return Fail(Child(path, key), "expected true or false");
  out = it->get<bool>();
  return true;
}

bool JsonReader::Number(const Json& node, const std::string& path, float& out) {
  if (!IsOk()) return false;
  if (!node.is_number()) return Fail(path, "expected a number");
  // A double beyond float range turns into infinity, which would poison every time computation.
  const auto value = static_cast<float>(node.get<double>());
  // 1e39 is a valid double but too large for a float, so it is refused here. `out` is assigned
  // after this test and keeps its old value on failure.
  if (!std::isfinite(value)) return Fail(path, "number is out of range");
  out = value;
  return true;
}

}  // namespace sa::animation
