#pragma once
#include <string>

#include "platform/base/Json.h"
#include "platform/content/FieldList.h"

namespace sa {

/// Reads a JSON value into a non-reference field of `component`. Returns an empty string on
/// success, or what was wrong ("expected a number", "expected an array of 3 numbers").
std::string ReadField(const FieldInfo& field, Component& component, const Json& value);

/// Writes a non-reference field of `component` as JSON (the form `ReadField` accepts).
Json WriteField(const FieldInfo& field, Component& component);

/// Reads the paths of a reference field: one string, or for lists an array of strings.
/// Returns an empty string on success, or what was wrong.
std::string ReadReferencePaths(const FieldInfo& field, const Json& value, std::vector<std::string>& paths);

}  // namespace sa
