#pragma once
#include <chrono>
#include <string>

#include "platform/settings/SettingsRecoveryDef.h"

namespace sa::test {

/// A fresh directory under the system temp directory, removed with everything in it on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  /// The directory's path (no trailing slash).
  const std::string& Path() const { return path; }
  /// The path of `name` inside the directory.
  std::string File(const std::string& name) const { return path + "/" + name; }

 private:
  std::string path;
};

/// The whole content of the file at `path`; fails the current test when it cannot be read.
std::string ReadBytes(const std::string& path);
/// Replaces the file at `path` with `bytes`.
void WriteBytes(const std::string& path, const std::string& bytes);
/// Runs `sql` on the file at `path` with a connection of its own, as another program would;
/// fails the current test when it cannot.
void RunSql(const std::string& path, const char* sql);
/// True when a file or directory is at `path`.
bool FileExists(const std::string& path);

/// 2024-01-02 03:04:05 UTC, the moment the recovery tests' damaged files are stamped with.
std::chrono::system_clock::time_point FixedMoment();
/// Recovery options with the wall clock stopped at `FixedMoment()`.
SettingsRecoveryDef FixedClockDef();
/// The damaged-file name a recovery at `FixedMoment()` gives `path` first.
std::string FixedDamagedPath(const std::string& path);

}  // namespace sa::test
