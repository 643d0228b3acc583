#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/settings/SettingsValue.h"

namespace sa {

/// The game's persistent key-value store. A key holds one value of one type at a time: setting a
/// value of another type replaces it, and reading a key with another type than it holds returns the
/// caller's default. Writes are visible to reads at once and durable only once `Save()` returns;
/// writes not saved when the store is destroyed are lost. Used from the main thread only.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  /// The integer stored under `key`, or `defaultValue` when the key is absent or holds another type.
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  /// The float stored under `key`, or `defaultValue` when the key is absent or holds another type.
  virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
  /// The text stored under `key`, or `defaultValue` when the key is absent or holds another type.
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;

  /// Stores an integer under `key`, replacing whatever the key held.
  virtual void SetInt(std::string_view key, int value) = 0;
  /// Stores a float under `key`, replacing whatever the key held.
  virtual void SetFloat(std::string_view key, float value) = 0;
  /// Stores a text (any bytes) under `key`, replacing whatever the key held.
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  /// True when `key` holds a value of any type.
  virtual bool HasKey(std::string_view key) const = 0;
  /// The type of the value `key` holds, or nothing when it is absent.
  virtual std::optional<SettingsKind> KindOf(std::string_view key) const = 0;
  /// Removes `key` and its value; nothing happens when it is absent.
  virtual void DeleteKey(std::string_view key) = 0;
  /// Removes every key.
  virtual void DeleteAll() = 0;

  /// Commits every write since the last successful save in one transaction. On failure nothing of
  /// them is committed and they stay pending, so the next `Save()` tries again.
  virtual Result<void> Save() = 0;
  /// `Save()`, with a failure written to the log as one error line (the store's own message,
  /// which names the file); the changes then stay pending for the next save. True when saved.
  bool SaveOrLog();
};

}  // namespace sa
