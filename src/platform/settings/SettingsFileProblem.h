#pragma once

namespace sa {

/// Why a settings file could not be opened as this game's store.
enum class SettingsFileProblem {
  None,          ///< the file opened cleanly
  Empty,         ///< zero bytes where the store should be: its content was lost
  NotADatabase,  ///< not an SQLite file at all (random bytes, a header cut short)
  Damaged,       ///< an SQLite file of ours whose pages or rows are broken
  Foreign,       ///< an SQLite file of another program (other application id, other schema)
  NewerVersion,  ///< written by a later build with a schema this build does not know
  Unreadable,    ///< the file exists but cannot be read or written (permissions, I/O errors)
  Unavailable,   ///< the file cannot be used now, through no fault of its own (locked, disk full, I/O)
};

/// True when the problem lies in the file itself, so recovery moves it aside; false for
/// `Unavailable` and `Unreadable`, where the file may be fine (a full disk, a lock, a read-only
/// file or mount) and must be left where it is.
constexpr bool IsFileFault(SettingsFileProblem problem) {
  return problem != SettingsFileProblem::None && problem != SettingsFileProblem::Unavailable &&
         problem != SettingsFileProblem::Unreadable;
}

}  // namespace sa
