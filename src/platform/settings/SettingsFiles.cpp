/*
 * Wraps POSIX calls that examine, remove, rename and copy settings files, turning failures into an
 * Error that carries the errno text. Replacing a file follows a fixed order: flush its data,
 * rename it, then flush the directory that holds the name. CopyFile flushes the copy's data but
 * not its directory entry, so a caller that needs the new name to survive a power loss calls
 * SyncDirectoryOf afterwards.
 */
#include "platform/settings/SettingsFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sa::settingsfile {
namespace {

Error ErrnoError(std::string what) { return Error{std::move(what) + ": " + std::strerror(errno)}; }

// "/data/a.db" gives "/data" and "a.db" gives ".". In "/a.db" the slash is at 0, where the
// substring would be empty, so the root is returned by name.
std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// fsync acts on the file rather than on one descriptor's writes, so a read-only descriptor also
// flushes what SQLite wrote through its own.
Result<void> SyncFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ErrnoError("cannot open " + path);
  int synced = ::fsync(fd);
  ::close(fd);
  if (synced != 0) return ErrnoError("cannot flush " + path);
  return Ok();
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // One call may take only part of the data: if 6 of 10 bytes go out, the next round writes the
    // other 4. A result of 0 counts as failure, so the loop cannot spin.
    ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

FileInfo Inspect(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {};
  return {.exists = true,
          .isRegular = S_ISREG(status.st_mode),
          .size = static_cast<std::uint64_t>(status.st_size)};
}

Result<void> Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return ErrnoError("cannot remove " + path);
  return Ok();
}

void RemoveWithCompanions(const std::string& path) {
  // NOTE: best effort; what cannot be removed is reported by the next attempt to use the name.
  (void)Remove(path);
  for (std::string_view suffix : CompanionSuffixes) (void)Remove(path + std::string(suffix));
}

Result<void> RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Ok();
  // Some file systems cannot rename without replacing; checking first is the best left there.
  if (errno != EINVAL && errno != ENOSYS) return ErrnoError("cannot rename " + from + " to " + to);
  if (Exists(to)) {
    // No system call failed on this path, so errno is set by hand for ErrnoError to read.
    errno = EEXIST;
    return ErrnoError("cannot rename " + from + " to " + to);
  }
  if (::rename(from.c_str(), to.c_str()) != 0) return ErrnoError("cannot rename " + from + " to " + to);
  return Ok();
}

Result<void> ReplaceDurably(const std::string& temporary, const std::string& destination) {
  // The flush comes first: after a power loss the destination could otherwise name a file whose
  // data never reached the disk.
  if (auto synced = SyncFile(temporary); !synced) return synced;
  if (::rename(temporary.c_str(), destination.c_str()) != 0) {
    return ErrnoError("cannot rename " + temporary + " to " + destination);
  }
  SyncDirectoryOf(destination);
  return Ok();
}

Result<void> CopyFile(const std::string& from, const std::string& to) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return ErrnoError("cannot open " + from);
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    // The error is built before close, which may overwrite errno.
    Error error = ErrnoError("cannot create " + to);
    ::close(in);
    return error;
  }
  char buffer[64 * 1024];
  Result<void> result = Ok();
  for (;;) {
    ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result = ErrnoError("cannot read " + from);
      break;
    }
    if (got == 0) break;
    if (!WriteAll(out, buffer, static_cast<std::size_t>(got))) {
      result = ErrnoError("cannot write " + to);
      break;
    }
  }
  // Skipped after an earlier error, so the first cause is the one reported. A partial copy stays
  // at `to` for the caller to remove.
  if (result && ::fsync(out) != 0) result = ErrnoError("cannot flush " + to);
  ::close(in);
  ::close(out);
  return result;
}

void SyncDirectoryOf(const std::string& path) {
  int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // NOTE: a directory that cannot be flushed still holds the entry; only power-loss safety is lost.
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace sa::settingsfile
