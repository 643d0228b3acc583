/*
 * Converts between JSON values and the fields of a live component, with `FieldInfo` giving each
 * field's kind and address. Reading checks the JSON before converting it and returns an empty
 * string on success or a description of the problem; writing goes the other way. References are
 * not resolved here: reading a value refuses them, writing gives null, and a separate function
 * only gathers their paths as text for the caller.
 */
#include "platform/content/FieldCodec.h"

#include <cmath>
#include <limits>

namespace sa {
namespace {

// Designer floats are stored as float: a double past a float's range would read as infinity.
bool IsFiniteNumber(const Json& v) {
  // The type test comes first because `get<double>` throws on a value that is not a number.
  // Integers pass too, while 1e39 is finite as a double but is refused as too large for a float.
  return v.is_number() && std::isfinite(v.get<double>()) &&
         std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// Writes `out` while it checks, so after an error the elements before the bad one are already
// stored: [1, "a", 3] sets the first and leaves the rest. Callers that must not show a partial
// result read into a local first.
std::string ReadFloats(const Json& value, float* out, std::size_t count) {
  const std::string expected = "expected an array of " + std::to_string(count) + " numbers";
  if (!value.is_array() || value.size() != count) return expected;
  for (std::size_t i = 0; i < count; ++i) {
    if (!IsFiniteNumber(value[i])) return expected;
    out[i] = value[i].get<float>();
  }
  return {};
}

// An `enumCount` of 0 means any int is accepted; with 3, the values 0 to 2 pass and 3 gives
// "expected an integer from 0 to 2". `out` is written only after every check has passed.
std::string ReadInt(const Json& value, int enumCount, int& out) {
  // A number written with a fraction, even 3.0, is held by the parser as floating point and is
  // refused here.
  if (!value.is_number_integer()) return "expected an integer";
  // An unsigned number past int64 would wrap to a negative one when read as signed.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
    return "integer out of range";
  const auto v = value.get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return "integer out of range";
  if (enumCount > 0 && (v < 0 || v >= enumCount)) {
    return "expected an integer from 0 to " + std::to_string(enumCount - 1);
  }
  out = static_cast<int>(v);
  return {};
}

// The cast is unchecked: `T` must be the type that the field's kind stands for, so each case in
// the switches below has to name the matching one.
template <typename T>
T& At(const FieldInfo& field, Component& component) {
  return *static_cast<T*>(field.address(component));
}

}  // namespace

std::string ReadField(const FieldInfo& field, Component& component, const Json& value) {
  switch (field.kind) {
    case FieldKind::Bool:
      if (!value.is_boolean()) return "expected true or false";
      At<bool>(field, component) = value.get<bool>();
      return {};
    case FieldKind::Int:
      return ReadInt(value, field.enumCount, At<int>(field, component));
    case FieldKind::Float:
      if (!IsFiniteNumber(value)) return "expected a number";
      At<float>(field, component) = value.get<float>();
      return {};
    case FieldKind::String:
      if (!value.is_string()) return "expected a string";
      At<std::string>(field, component) = value.get<std::string>();
      return {};
    case FieldKind::Vec2:
      // Passing the address of `x` relies on the vector's components lying next to each other in
      // memory.
      return ReadFloats(value, &At<Vec2>(field, component).x, 2);
    case FieldKind::Vec3:
      return ReadFloats(value, &At<Vec3>(field, component).x, 3);
    case FieldKind::Color: {
      // Alpha starts at 1, so a three-number colour such as [0.2, 0.4, 0.6] comes out opaque.
      float rgba[4] = {1, 1, 1, 1};
      if (value.is_array() && value.size() == 3) {
        if (auto error = ReadFloats(value, rgba, 3); !error.empty())
          return "expected an array of 3 or 4 numbers";
      } else if (auto error = ReadFloats(value, rgba, 4); !error.empty()) {
        return "expected an array of 3 or 4 numbers";
      }
      for (float channel : rgba) {
        if (channel < 0 || channel > 1) return "expected colour channels from 0 to 1";
      }
      At<Color>(field, component) = {rgba[0], rgba[1], rgba[2], rgba[3]};
      return {};
    }
    case FieldKind::IntList: {
      if (!value.is_array()) return "expected an array of integers";
      // Sized up front so each element can be read in place. The field is replaced only once all
      // have passed, so an error keeps the old list, and an empty array clears it.
      std::vector<int> list(value.size());
      for (std::size_t i = 0; i < value.size(); ++i) {
        // The index counts from 0: [4, "a"] reports "element 1: expected an integer". An
        // `enumCount` on the field limits each element.
        if (auto error = ReadInt(value[i], field.enumCount, list[i]); !error.empty())
          return "element " + std::to_string(i) + ": " + error;
      }
      At<std::vector<int>>(field, component) = std::move(list);
      return {};
    }
    case FieldKind::FloatList: {
      if (!value.is_array()) return "expected an array of numbers";
      std::vector<float> list;
      for (const Json& v : value) {
        if (!IsFiniteNumber(v)) return "expected an array of numbers";
        list.push_back(v.get<float>());
      }
      At<std::vector<float>>(field, component) = std::move(list);
      return {};
    }
    case FieldKind::StringList: {
      if (!value.is_array()) return "expected an array of strings";
      std::vector<std::string> list;
      for (const Json& v : value) {
        if (!v.is_string()) return "expected an array of strings";
        list.push_back(v.get<std::string>());
      }
      At<std::vector<std::string>>(field, component) = std::move(list);
      return {};
    }
    case FieldKind::Vec3List: {
      if (!value.is_array()) return "expected an array of [x, y, z] points";
      std::vector<Vec3> list(value.size());
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (auto error = ReadFloats(value[i], &list[i].x, 3); !error.empty())
          return "element " + std::to_string(i) + ": " + error;
      }
      At<std::vector<Vec3>>(field, component) = std::move(list);
      return {};
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::ObjectRefList:
    case FieldKind::ComponentRefList:
      return "references are resolved by the template loader";
  }
  // Reached only by a kind value outside the enumeration's cases; leaving out a `default` lets
  // compilers warn when a new kind is not handled.
  return "unknown field kind";
}

Json WriteField(const FieldInfo& field, Component& component) {
  switch (field.kind) {
    case FieldKind::Bool:
      return At<bool>(field, component);
    case FieldKind::Int:
      return At<int>(field, component);
    case FieldKind::Float:
      // JSON numbers are held as double, so the float is widened exactly: 0.1f is written as
      // 0.10000000149011612 and reads back as the same float.
      return At<float>(field, component);
    case FieldKind::String:
      return At<std::string>(field, component);
    case FieldKind::Vec2: {
      const Vec2& v = At<Vec2>(field, component);
      return Json::array({v.x, v.y});
    }
    case FieldKind::Vec3: {
      const Vec3& v = At<Vec3>(field, component);
      return Json::array({v.x, v.y, v.z});
    }
    case FieldKind::Color: {
      const Color& c = At<Color>(field, component);
      // Four channels are written even when the colour was read from three.
      return Json::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::IntList:
      return At<std::vector<int>>(field, component);
    case FieldKind::FloatList:
      return At<std::vector<float>>(field, component);
    case FieldKind::StringList:
      return At<std::vector<std::string>>(field, component);
    case FieldKind::Vec3List: {
      Json list = Json::array();
      for (const Vec3& v : At<std::vector<Vec3>>(field, component))
        list.push_back(Json::array({v.x, v.y, v.z}));
      return list;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::ObjectRefList:
    case FieldKind::ComponentRefList:
      return nullptr;
  }
  return nullptr;
}

// Appends to `paths` without clearing it. A null single reference succeeds and adds nothing,
// whereas null inside a list is an error, and the paths before it have by then been added.
std::string ReadReferencePaths(const FieldInfo& field, const Json& value, std::vector<std::string>& paths) {
  const bool list = field.kind == FieldKind::ObjectRefList || field.kind == FieldKind::ComponentRefList;
  if (!list) {
    if (value.is_null()) return {};
    if (!value.is_string()) return "expected an object path or null";
    paths.push_back(value.get<std::string>());
    return {};
  }
  if (!value.is_array()) return "expected an array of object paths";
  for (const Json& v : value) {
    if (!v.is_string()) return "expected an array of object paths";
    paths.push_back(v.get<std::string>());
  }
  return {};
}

}  // namespace sa
