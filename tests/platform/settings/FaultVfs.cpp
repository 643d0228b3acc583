/*
 * Puts a thin SQLite VFS in front of the default one and injects faults on the way through.
 * Constructing a FaultVfs registers the shim as default and makes that object the active one; Open
 * then pairs each SQLite file with a real file, and the I/O methods consult the active object
 * before forwarding. Calls that change a file pass through CountWrite, which counts, kills or
 * fails them. The state is file-wide, so one FaultVfs should live at a time, and it must exist
 * before the database is opened.
 */
#include "FaultVfs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>

namespace sa::test {
namespace {

// Null while no FaultVfs lives; every hook then forwards without faults or counting.
FaultVfs* active = nullptr;
sqlite3_vfs* real = nullptr;
sqlite3_vfs shim;

// Our file wraps the real one, which follows it in the same allocation.
struct ShimFile {
  sqlite3_file base;
  // Valid only because szOsFile makes SQLite allocate room for both parts: the real file starts
  // right after this struct.
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

ShimFile* Shim(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file); }

// Runs before the real call, so a killed or failed call never reaches the file but is still
// counted. With killAtWrite = 3, two calls go through and the process dies on entering the third.
// Nonzero is the SQLite error the caller must return at once.
int CountWrite() {
  if (!active) return SQLITE_OK;
  ++active->writes;
  if (active->killAtWrite > 0 && active->writes >= active->killAtWrite) ::kill(::getpid(), SIGKILL);
  return active->failWrites;
}

int Close(sqlite3_file* f) {
  int code = Shim(f)->Real()->pMethods ? Shim(f)->Real()->pMethods->xClose(Shim(f)->Real()) : SQLITE_OK;
  return code;
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  // Fails before the buffer is filled; reads don't advance the write count.
  if (active && active->failReads) return active->failReads;
  return Shim(f)->Real()->pMethods->xRead(Shim(f)->Real(), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  if (int fault = CountWrite()) return fault;
  return Shim(f)->Real()->pMethods->xWrite(Shim(f)->Real(), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (int fault = CountWrite()) return fault;
  return Shim(f)->Real()->pMethods->xTruncate(Shim(f)->Real(), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (int fault = CountWrite()) return fault;
  return Shim(f)->Real()->pMethods->xSync(Shim(f)->Real(), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Shim(f)->Real()->pMethods->xFileSize(Shim(f)->Real(), size);
}
int Lock(sqlite3_file* f, int level) { return Shim(f)->Real()->pMethods->xLock(Shim(f)->Real(), level); }
int Unlock(sqlite3_file* f, int level) { return Shim(f)->Real()->pMethods->xUnlock(Shim(f)->Real(), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Shim(f)->Real()->pMethods->xCheckReservedLock(Shim(f)->Real(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Shim(f)->Real()->pMethods->xFileControl(Shim(f)->Real(), op, arg);
}
int SectorSize(sqlite3_file* f) { return Shim(f)->Real()->pMethods->xSectorSize(Shim(f)->Real()); }
int DeviceCharacteristics(sqlite3_file* f) {
  return Shim(f)->Real()->pMethods->xDeviceCharacteristics(Shim(f)->Real());
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Shim(f)->Real()->pMethods->xShmMap(Shim(f)->Real(), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Shim(f)->Real()->pMethods->xShmLock(Shim(f)->Real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Shim(f)->Real()->pMethods->xShmBarrier(Shim(f)->Real()); }
int ShmUnmap(sqlite3_file* f, int remove) {
  return Shim(f)->Real()->pMethods->xShmUnmap(Shim(f)->Real(), remove);
}

// Version 2: the WAL needs the shared-memory calls; memory mapping stays off for every file.
const sqlite3_io_methods Methods = {2,
                                    Close,
                                    Read,
                                    Write,
                                    Truncate,
                                    Sync,
                                    FileSize,
                                    Lock,
                                    Unlock,
                                    CheckReservedLock,
                                    FileControl,
                                    SectorSize,
                                    DeviceCharacteristics,
                                    ShmMap,
                                    ShmLock,
                                    ShmBarrier,
                                    ShmUnmap,
                                    nullptr,
                                    nullptr};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  ShimFile* ours = Shim(file);
  // SQLite calls xClose after a failed open if pMethods is set, so it must be null before the
  // early return below.
  ours->base.pMethods = nullptr;
  // Temporary files arrive with a null name and stay writable.
  if (active && active->readOnly && name) {
    int exists = 0;
    real->xAccess(real, name, SQLITE_ACCESS_EXISTS, &exists);
    if (!exists) return SQLITE_CANTOPEN;
    // Read-write plus create (2 | 4) becomes read-only (1); the file-type bits are kept.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE)) |
            SQLITE_OPEN_READONLY;
  }
  // Clears the real part so that a null pMethods after xOpen reliably means there is nothing to
  // close.
  std::memset(ours->Real(), 0, static_cast<std::size_t>(real->szOsFile));
  int code = real->xOpen(real, name, ours->Real(), flags, outFlags);
  // Follows the real file even when xOpen failed, so SQLite calls our Close exactly when the real
  // file needs closing.
  ours->base.pMethods = ours->Real()->pMethods ? &Methods : nullptr;
  return code;
}
// Deletions count as writes too, so a kill can land between writing a journal and removing it.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  if (int fault = CountWrite()) return fault;
  return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return real->xFullPathname(real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) { return real->xRandomness(real, size, out); }
int Sleep(sqlite3_vfs*, int micros) { return real->xSleep(real, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return real->xGetLastError(real, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); }

}  // namespace

FaultVfs::FaultVfs() {
  // Looked up once, while the shim is not yet registered; finding the shim itself as the default
  // would make every call recurse.
  if (!real) {
    real = sqlite3_vfs_find(nullptr);
    shim = sqlite3_vfs{};
    // Version 2 is what adds xCurrentTimeInt64 to the VFS.
    shim.iVersion = 2;
    // Room for both files in one block: with an 8-byte ShimFile and a real size of 120, SQLite
    // allocates 128.
    shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
    shim.mxPathname = real->mxPathname;
    shim.zName = "sa-fault";
    shim.xOpen = Open;
    shim.xDelete = Delete;
    shim.xAccess = Access;
    shim.xFullPathname = FullPathname;
    shim.xDlOpen = real->xDlOpen;
    shim.xDlError = real->xDlError;
    shim.xDlSym = real->xDlSym;
    shim.xDlClose = real->xDlClose;
    shim.xRandomness = Randomness;
    shim.xSleep = Sleep;
    shim.xCurrentTime = CurrentTime;
    shim.xGetLastError = GetLastError;
    shim.xCurrentTimeInt64 = CurrentTimeInt64;
  }
  // The 1 makes it the default, so code that opens a database without naming a VFS gets the
  // faults.
  sqlite3_vfs_register(&shim, 1);
  active = this;
}

FaultVfs::~FaultVfs() {
  // The shim is static, so a connection that outlives this object still works and simply forwards
  // to the real files.
  active = nullptr;
  sqlite3_vfs_unregister(&shim);
}

}  // namespace sa::test
