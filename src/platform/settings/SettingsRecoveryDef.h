#pragma once
#include <chrono>
#include <functional>

namespace sa {

/// Options of `SqliteSettingsStore::OpenWithRecovery`.
struct SettingsRecoveryDef {
  /// The wall clock that stamps the name of a damaged file moved aside (UTC); the system clock
  /// when empty. Tests inject a fixed one.
  std::function<std::chrono::system_clock::time_point()> wallClock;
};

}  // namespace sa
