#pragma once
#include <signal.h>

namespace sa::test {

/// An SQLite file layer over the real one that fails or kills on request, installed as the
/// default while it lives: the store's own code meets a full disk, an I/O error or a SIGKILL at
/// an exact write, as a player's machine would give them.
class FaultVfs {
 public:
  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  /// Every read of a database file fails with `code` (SQLITE_IOERR...); 0: none.
  int failReads = 0;
  /// Files open as on a read-only mount: read-write opens become read-only ones, and files that
  /// do not exist cannot be created.
  bool readOnly = false;
  /// Every write or sync fails with `code` (SQLITE_FULL, SQLITE_IOERR...); 0: none.
  int failWrites = 0;
  /// The process kills itself with SIGKILL at this write or sync call (counted from 1); 0: never.
  long killAtWrite = 0;
  /// Write and sync calls so far.
  long writes = 0;
};

}  // namespace sa::test
