#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/settings/SettingsCache.h"
#include "platform/settings/SettingsFileProblem.h"
#include "platform/settings/SettingsRecoveryDef.h"
#include "platform/settings/SettingsStore.h"

namespace sa {

class SqliteSettingsStore;

/// The outcome of `SqliteSettingsStore::TryOpen`: a store, or what was wrong with the file.
struct SettingsOpening {
  std::unique_ptr<SqliteSettingsStore> store;               ///< null when the file could not be used
  SettingsFileProblem problem = SettingsFileProblem::None;  ///< None exactly when `store` is set
  std::string reason;  ///< what was wrong, e.g. "the file is not an SQLite database"
};

/// The settings store kept in an SQLite file (WAL journal, synchronous FULL). Every value is read
/// into memory at open; reads and writes work on that copy, and `Save()` commits the changed keys
/// in one transaction. A file is recognised as ours by its application id and schema version.
class SqliteSettingsStore final : public SettingsStore {
 public:
  /// Opens the store file at `path`, creating it when it does not exist. Fails, leaving the file
  /// as it was, when it is empty, damaged, another program's or cannot be opened.
  static Result<std::unique_ptr<SqliteSettingsStore>> Open(const std::string& path);
  /// Like `Open`, telling the caller what kind of problem the file has.
  static SettingsOpening TryOpen(const std::string& path);
  /// Opens the store file at `path` and always returns a usable store: a damaged file is moved
  /// aside to "<path>.damaged-<UTC YYYYMMDD-HHMMSS>[-N]" with its -wal/-shm/-journal companions,
  /// the backup "<path>.backup" is restored when it is good, else a fresh store is started; a
  /// missing file with a backup present is restored from it. Each of these writes one warning
  /// line. After a clean open the backup is rewritten. When the file cannot be used at all (locked
  /// by another process, no directory) the store lives in memory for this run, with one error line.
  static std::unique_ptr<SqliteSettingsStore> OpenWithRecovery(const std::string& path,
                                                               const SettingsRecoveryDef& def = {});
  /// A store that lives in memory only (headless runs, tests); `Save()` succeeds and keeps nothing.
  static std::unique_ptr<SqliteSettingsStore> OpenInMemory();

  /// Reads the store file at `path` without writing to it (a read-only file, folder or mount,
  /// another process's lock): an in-memory store holding its values, whose saves keep nothing.
  static SettingsOpening ReadCopy(const std::string& path);

  /// The name of the backup of the store file at `path`.
  static std::string BackupPathFor(const std::string& path) { return path + ".backup"; }

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  /// The integer under `key` from the in-memory copy, or `defaultValue`.
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  /// The float under `key` from the in-memory copy, or `defaultValue`.
  float GetFloat(std::string_view key, float defaultValue = 0) const override;
  /// The text under `key` from the in-memory copy, or `defaultValue`.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
  /// Stores an integer in the in-memory copy, to be written by the next `Save()`.
  void SetInt(std::string_view key, int value) override;
  /// Stores a float (NaN and infinities included) in the in-memory copy, for the next `Save()`.
  void SetFloat(std::string_view key, float value) override;
  /// Stores a text in the in-memory copy, to be written by the next `Save()`.
  void SetString(std::string_view key, std::string_view value) override;
  /// True when the in-memory copy holds `key`.
  bool HasKey(std::string_view key) const override;
  /// The type of the in-memory copy's value under `key`, or nothing when it is absent.
  std::optional<SettingsKind> KindOf(std::string_view key) const override;
  /// Removes `key` from the in-memory copy; the next `Save()` removes it from the file.
  void DeleteKey(std::string_view key) override;
  /// Removes every key from the in-memory copy; the next `Save()` empties the file.
  void DeleteAll() override;
  /// Commits the pending writes in one `BEGIN IMMEDIATE ... COMMIT`; durable once it returns.
  Result<void> Save() override;

  /// Writes a consistent copy of the last saved state (pending writes excluded) to
  /// `BackupPathFor(Path())`, through a temporary file renamed into place, so a crash never
  /// leaves half a backup. Fails for an in-memory store.
  Result<void> WriteBackup();

  /// Holds `fd` (the lock that keeps a second instance of the game from writing the same store)
  /// open until the store is destroyed.
  void KeepLock(int fd);

  /// The store file's path; empty for an in-memory store.
  const std::string& Path() const { return path; }
  /// True when nothing is kept on disk.
  bool IsInMemory() const { return path.empty(); }

 private:
  struct Connection;
  SqliteSettingsStore(std::string path, std::unique_ptr<Connection> connection, SettingsCache cache);

  std::string path;
  std::unique_ptr<Connection> connection;
  SettingsCache cache;
  int lockFd = -1;
};

}  // namespace sa
