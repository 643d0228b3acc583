#include "platform/settings/SettingsRecovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <utility>

#include "platform/log/Log.h"
#include "platform/settings/SettingsFiles.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace sa {
namespace {

// Past this many damaged files from the same second something else is wrong with the directory.
constexpr int MaxMoveAttempts = 1000;

}  // namespace

SettingsRecovery::SettingsRecovery(std::string path, const SettingsRecoveryDef& def)
    : path(std::move(path)), backupPath(SqliteSettingsStore::BackupPathFor(this->path)), def(def) {
  if (!this->def.wallClock) this->def.wallClock = [] { return std::chrono::system_clock::now(); };
}

std::unique_ptr<SqliteSettingsStore> SettingsRecovery::Open() {
  // One instance writes a store at a time: the lock lives as long as the store that holds it.
  // A folder where no lock file can be made is left to SQLite's own locking.
  const int lockFd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(lockFd);
    if (held)
      return PlayFromCopy("settings: " + path + ": another instance of the game is using this data folder");
  }
  std::unique_ptr<SqliteSettingsStore> store = OpenUnderLock();
  if (lockFd >= 0 && !store->IsInMemory())
    store->KeepLock(lockFd);
  else if (lockFd >= 0)
    ::close(lockFd);
  return store;
}

std::unique_ptr<SqliteSettingsStore> SettingsRecovery::OpenUnderLock() {
  const std::string subject = "settings: " + path + ": ";
  // A backup proves a store was here, so a missing file was lost rather than never made.
  if (!settingsfile::Exists(path) && settingsfile::Exists(backupPath)) {
    return RestoreOrStartFresh(subject + "the file is missing; ");
  }
  SettingsOpening opening = SqliteSettingsStore::TryOpen(path);
  if (opening.store) {
    if (auto backedUp = opening.store->WriteBackup(); !backedUp) log::Warning(backedUp.GetError().message);
    return std::move(opening.store);
  }
  if (!IsFileFault(opening.problem)) return PlayFromCopy(subject + opening.reason);
  std::string damagedPath;
  std::string failure;
  if (!MoveAside(&damagedPath, &failure)) {
    return KeepInMemory(subject + opening.reason + "; cannot move it aside (" + failure +
                        "); settings will not be kept this run");
  }
  return RestoreOrStartFresh(subject + opening.reason + "; moved it aside to " + damagedPath + " and ");
}

std::string SettingsRecovery::DamagedPathFor(const std::string& path,
                                             std::chrono::system_clock::time_point time, int attempt) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string name = path + ".damaged-" + stamp;
  if (attempt > 1) {
    name += '-';
    name += std::to_string(attempt);
  }
  return name;
}

std::unique_ptr<SqliteSettingsStore> SettingsRecovery::RestoreOrStartFresh(const std::string& logPrefix) {
  std::string outcome = "started a fresh store (there is no backup)";
  if (settingsfile::Exists(backupPath)) {
    SettingsOpening restored = RestoreBackup();
    if (restored.store) {
      log::Warning(logPrefix + "restored the backup " + backupPath);
      return std::move(restored.store);
    }
    // A backup that could not be copied may still be good: a fresh store now would replace it
    // at the next clean start, so this run keeps its settings in memory instead.
    if (!IsFileFault(restored.problem)) {
      return KeepInMemory(logPrefix + "cannot restore the backup " + backupPath + " (" + restored.reason +
                          "); settings will not be kept this run");
    }
    outcome = "started a fresh store (the backup " + backupPath + " cannot be used: " + restored.reason + ")";
  }
  SettingsOpening fresh = SqliteSettingsStore::TryOpen(path);
  if (!fresh.store) {
    return KeepInMemory(logPrefix + "cannot start a fresh store (" + fresh.reason +
                        "); settings will not be kept this run");
  }
  log::Warning(logPrefix + outcome);
  return std::move(fresh.store);
}

SettingsOpening SettingsRecovery::RestoreBackup() {
  // The backup itself is never opened: SQLite may write to a file it opens, and the backup must
  // stay as it is until the next clean start replaces it.
  const std::string temporary = path + ".restore-new";
  // Whatever a crash or anything else left at our temporary's name goes first, a folder too.
  std::error_code ignored;
  if (std::filesystem::is_directory(std::filesystem::symlink_status(temporary, ignored)))
    std::filesystem::remove_all(temporary, ignored);
  auto placed = settingsfile::CopyFile(backupPath, temporary);
  if (placed) placed = settingsfile::RenameNoReplace(temporary, path);
  if (!placed) {
    (void)settingsfile::Remove(temporary);
    return {nullptr, SettingsFileProblem::Unavailable, placed.GetError().message};
  }
  settingsfile::SyncDirectoryOf(path);
  SettingsOpening opening = SqliteSettingsStore::TryOpen(path);
  // What failed to open is only our copy of the backup; removing it leaves the place for a fresh store.
  if (!opening.store) settingsfile::RemoveWithCompanions(path);
  return opening;
}

bool SettingsRecovery::MoveAside(std::string* damagedPath, std::string* failure) {
  const auto now = def.wallClock();
  for (int attempt = 1; attempt <= MaxMoveAttempts; ++attempt) {
    std::string target = DamagedPathFor(path, now, attempt);
    bool taken = settingsfile::Exists(target);
    for (std::string_view suffix : settingsfile::CompanionSuffixes) {
      taken = taken || settingsfile::Exists(target + std::string(suffix));
    }
    if (taken) continue;
    if (auto moved = settingsfile::RenameNoReplace(path, target); !moved) {
      if (settingsfile::Exists(target)) continue;  // taken in the meantime
      *failure = moved.GetError().message;
      return false;
    }
    for (std::string_view suffix : settingsfile::CompanionSuffixes) {
      const std::string companion = path + std::string(suffix);
      if (!settingsfile::Exists(companion)) continue;
      // NOTE: a journal left next to the fresh store would be replayed into it, so one that cannot
      // go with its file must go.
      if (!settingsfile::RenameNoReplace(companion, target + std::string(suffix))) {
        (void)settingsfile::Remove(companion);
      }
    }
    settingsfile::SyncDirectoryOf(path);
    *damagedPath = std::move(target);
    return true;
  }
  *failure = "every name up to " + DamagedPathFor(path, now, MaxMoveAttempts) + " is taken";
  return false;
}

std::unique_ptr<SqliteSettingsStore> SettingsRecovery::PlayFromCopy(const std::string& logLine) {
  SettingsOpening copy = SqliteSettingsStore::ReadCopy(path);
  if (!copy.store) return KeepInMemory(logLine + "; settings will not be kept this run");
  log::Error(logLine + "; playing from the stored progress, which will not be saved this run");
  return std::move(copy.store);
}

std::unique_ptr<SqliteSettingsStore> SettingsRecovery::KeepInMemory(const std::string& logLine) {
  log::Error(logLine);
  return SqliteSettingsStore::OpenInMemory();
}

}  // namespace sa
