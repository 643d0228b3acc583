#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Result.h"

/// The few file operations the settings store needs beyond SQLite, each durable where it matters
/// (data and directory entries reach the disk before the call returns).
namespace sa::settingsfile {

/// What is at a path.
struct FileInfo {
  bool exists = false;     ///< something is at the path
  bool isRegular = false;  ///< it is a regular file
  std::uint64_t size = 0;  ///< its size in bytes
};

/// The names SQLite gives the files that belong with a database file: "<path><suffix>".
inline constexpr std::string_view CompanionSuffixes[] = {"-wal", "-shm", "-journal"};

/// What is at `path` (nothing when it cannot be examined).
FileInfo Inspect(const std::string& path);
/// True when something is at `path`.
inline bool Exists(const std::string& path) { return Inspect(path).exists; }

/// Removes the file at `path`; succeeds when there is none.
Result<void> Remove(const std::string& path);
/// Removes `path` and its companions.
void RemoveWithCompanions(const std::string& path);
/// Renames `from` to `to`, failing rather than replacing anything already at `to`.
Result<void> RenameNoReplace(const std::string& from, const std::string& to);
/// Flushes `temporary` to disk and renames it over `destination`, so readers see the old file or
/// the complete new one, never a part.
Result<void> ReplaceDurably(const std::string& temporary, const std::string& destination);
/// Copies `from` to `to` (created or truncated) and flushes the copy to disk.
Result<void> CopyFile(const std::string& from, const std::string& to);
/// Flushes the directory holding `path`, so renames and creations in it survive a power loss.
void SyncDirectoryOf(const std::string& path);

}  // namespace sa::settingsfile
