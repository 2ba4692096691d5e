// Reading whole files: only a regular file is read, and a name is matched
// without regard to letter case when its exact spelling is not there.

#include "file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "errors.h"
#include "file_names.h"
#include "folder_listing.h"

namespace common {

namespace {

// What stands at a path a reader is to take.
enum class FileKind { Regular, Folder, Special };

FileKind kindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  return S_ISDIR(mode) ? FileKind::Folder : FileKind::Special;
}

// The one way a file is opened for reading: only a regular file (through a
// symbolic link too) is opened, never waiting. A pipe or a device is left
// unopened, as opening or reading one may block for ever or never end.
// Returns 0 with `fd` open when `kind` is Regular, 0 with `fd` -1 for
// anything else, or the errno of a failed look or open.
int openForReading(const std::string& path, int& fd, FileKind& kind) {
  fd = -1;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno;
  kind = kindOf(st.st_mode);
  if (kind != FileKind::Regular) return 0;
  // O_NONBLOCK: the file may have been swapped for a pipe since the look.
  const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (opened < 0) return errno;
  if (::fstat(opened, &st) != 0) {
    const int e = errno;
    ::close(opened);
    return e;
  }
  kind = kindOf(st.st_mode);
  if (kind != FileKind::Regular) {
    ::close(opened);
    return 0;
  }
  fd = opened;
  return 0;
}

// Reads the whole of the open regular file `fd` into `bytes` and closes it;
// returns 0 or the errno. Read to its size, straight into `bytes`; one that
// tells no size (as /proc's do) to its end.
int readOpenFile(int fd, std::string& bytes) {
  // Closed on every way out, a failed allocation among them.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  const bool known = ::fstat(fd, &st) == 0;
  const size_t size = known && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  size_t have = 0;
  bytes.resize(size > 0 ? size : 4096);
  for (;;) {
    if (have == bytes.size()) {
      if (size > 0) break;  // read to its size
      bytes.resize(2 * bytes.size());
    }
    const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      bytes.clear();
      return e;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  bytes.resize(have);
  return 0;
}

// The whole of the file at exactly `path` into `bytes` when it is a regular
// file (`kind` tells); returns 0 or the errno.
int readIfRegular(const std::string& path, std::string& bytes, FileKind& kind) {
  int fd = -1;
  if (const int e = openForReading(path, fd, kind)) return e;
  return fd < 0 ? 0 : readOpenFile(fd, bytes);
}

}  // namespace

std::string readFileBytes(const std::string& path, std::string* resolved) {
  if (path.find('\0') != std::string::npos) throw ProgramError(err::BadFileName, path);
  // The exact name first; the folder's listing only when it is not there.
  std::string real = path;
  std::string bytes;
  FileKind kind = FileKind::Regular;
  int e = readIfRegular(path, bytes, kind);
  if (e == ENOENT) {
    const SplitPath sp = splitPath(path);
    const std::string spelling = sp.name.empty() ? std::string() : folderIndex().find(sp.folder, sp.name);
    if (!spelling.empty() && spelling != sp.name) {
      real = sp.folder + spelling;
      e = readIfRegular(real, bytes, kind);
    }
  }
  if (e != 0) throwErrno(e, real);
  // A pipe or a device in a file's place is no file to read: as missing.
  if (kind == FileKind::Special) throw ProgramError(err::FileNotFound, real);
  if (kind == FileKind::Folder) throwErrno(EISDIR, real);
  if (resolved) *resolved = std::move(real);
  return bytes;
}

bool regularFileExists(const std::string& path) {
  if (path.find('\0') != std::string::npos) return false;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
  const std::string resolved = resolveFileName(path);
  return resolved != path && ::stat(resolved.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> readRegularFile(const std::string& path) {
  if (path.find('\0') != std::string::npos) throw ProgramError(err::BadFileName, path);
  std::string bytes;
  FileKind kind = FileKind::Regular;
  if (const int e = readIfRegular(path, bytes, kind)) throwErrno(e, path);
  if (kind != FileKind::Regular) return std::nullopt;
  return bytes;
}

}  // namespace common
