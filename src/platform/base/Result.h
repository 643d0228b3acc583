#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace sa {

/// An expected failure: a message that names the subsystem, the objects and the remedy.
struct Error {
  std::string message;  ///< e.g. "settings: settings.sqlite3: file is not a database"
};

/// The outcome of an operation that can fail for reasons outside the program (files, devices,
/// the store, the network). Either holds a value or an `Error`.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state(std::move(value)) {}      // NOLINT: implicit on purpose, like a return value
  Result(Error error) : state(std::move(error)) {}  // NOLINT

  /// True when the operation succeeded.
  bool IsOk() const { return std::holds_alternative<T>(state); }
  explicit operator bool() const { return IsOk(); }

  /// The value; only valid when `IsOk()`.
  T& Value() & { return std::get<T>(state); }
  const T& Value() const& { return std::get<T>(state); }
  T&& Value() && { return std::get<T>(std::move(state)); }

  /// The failure; only valid when `!IsOk()`.
  const Error& GetError() const { return std::get<Error>(state); }

 private:
  std::variant<T, Error> state;
};

/// `Result` of an operation that returns nothing but may fail.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error(std::move(error.message)), failed(true) {}  // NOLINT

  bool IsOk() const { return !failed; }
  explicit operator bool() const { return IsOk(); }
  const Error& GetError() const { return error; }

 private:
  Error error;
  bool failed = false;
};

/// Shorthand for the successful `Result<void>`.
inline Result<void> Ok() { return {}; }

namespace detail {
/// The error `SA_RETURN_IF_ERROR` hands up: unchanged, or with `context` put before its message.
inline Error Propagated(const Error& error) { return error; }
inline Error Propagated(const Error& error, std::string_view context) {
  return Error{std::string(context) + error.message};
}
}  // namespace detail

}  // namespace sa

/// Returns `result`'s error from the enclosing function when it failed, and does nothing when it
/// succeeded (a named result stays usable). `result` is a `Result<T>` or `Result<void>`, named or
/// made in place; the enclosing function returns any `Result<U>`. An optional second argument is put
/// before the message: `SA_RETURN_IF_ERROR(parsed, "cutscene: ");`.
// A macro because nothing else can return from its caller: C++20 has no statement expressions, and
// a coroutine that co_awaits each result would make every caller a coroutine with a heap frame.
#define SA_RETURN_IF_ERROR(result, ...)                                                \
  do {                                                                                 \
    if (auto&& saFailed = (result); !saFailed) {                                       \
      return ::sa::detail::Propagated(saFailed.GetError() __VA_OPT__(, ) __VA_ARGS__); \
    }                                                                                  \
  } while (false)
