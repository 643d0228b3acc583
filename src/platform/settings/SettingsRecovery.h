#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "platform/settings/SettingsRecoveryDef.h"

namespace sa {

class SqliteSettingsStore;
struct SettingsOpening;

/// One run of `SqliteSettingsStore::OpenWithRecovery` for one store file: opens it, or moves a
/// damaged file aside and restores the backup or starts afresh, writing one log line about it.
class SettingsRecovery {
 public:
  /// Prepares the recovery of the store file at `path`.
  SettingsRecovery(std::string path, const SettingsRecoveryDef& def);

  /// Always returns a usable store; see `SqliteSettingsStore::OpenWithRecovery`.
  std::unique_ptr<SqliteSettingsStore> Open();

  /// The name a damaged `path` is moved to at `time` (UTC): "<path>.damaged-YYYYMMDD-HHMMSS", with
  /// "-<attempt>" appended from the second attempt on (`attempt` counts from 1).
  static std::string DamagedPathFor(const std::string& path, std::chrono::system_clock::time_point time,
                                    int attempt);

 private:
  std::unique_ptr<SqliteSettingsStore> OpenUnderLock();
  /// For a store that is readable but must not be written: its values in memory, one line.
  std::unique_ptr<SqliteSettingsStore> PlayFromCopy(const std::string& logLine);
  std::unique_ptr<SqliteSettingsStore> RestoreOrStartFresh(const std::string& logPrefix);
  SettingsOpening RestoreBackup();
  bool MoveAside(std::string* damagedPath, std::string* failure);
  std::unique_ptr<SqliteSettingsStore> KeepInMemory(const std::string& logLine);

  std::string path;
  std::string backupPath;
  SettingsRecoveryDef def;
};

}  // namespace sa
