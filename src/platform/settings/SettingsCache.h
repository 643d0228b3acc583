#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/settings/SettingsValue.h"

namespace sa {

/// The values of a settings store held in memory, plus which keys changed since the last commit.
/// Reads never touch the file, so the game may read settings every frame; writing a key that
/// already exists allocates nothing.
class SettingsCache {
 public:
  /// Hashes `std::string` and `std::string_view` alike, so lookups by view do not allocate.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  /// Keys that changed since the last commit.
  using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

  /// The value under `key`, or null when absent; valid until the next write.
  const SettingsValue* Find(std::string_view key) const;
  /// The value slot for `key` (created when absent), marked as changed; the caller fills it in.
  SettingsValue& Assign(std::string_view key);
  /// Removes `key`, marked as changed.
  void Erase(std::string_view key);
  /// Removes every key; the next commit clears the whole store first.
  void EraseAll();

  /// Adds a value read from the file; not a change.
  void Load(std::string key, SettingsValue value);

  /// Calls `visit(key, value)` for every value, in no particular order.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (const auto& [key, value] : values) visit(key, value);
  }

  /// True when a commit has something to write.
  bool HasChanges() const { return clearsAll || !changedKeys.empty(); }
  /// True when the next commit must remove every stored key before writing `ChangedKeys()`.
  bool ClearsAll() const { return clearsAll; }
  /// The keys to write (present in the cache) or delete (absent) at the next commit.
  const KeySet& ChangedKeys() const { return changedKeys; }
  /// Forgets the changes once they are committed.
  void MarkCommitted();

 private:
  void MarkChanged(std::string_view key);

  std::unordered_map<std::string, SettingsValue, KeyHash, std::equal_to<>> values;
  KeySet changedKeys;
  bool clearsAll = false;
};

}  // namespace sa
