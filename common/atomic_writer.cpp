// The atomic writer: whole files written to a temporary beside their target
// and renamed over it, one at a time (writeFileAtomic) or as a set (FileSet).

#include "atomic_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <utility>

#include "errors.h"
#include "file_names.h"
#include "folder_listing.h"
#include "write_protection.h"

namespace common {

namespace {

// The process that wrote the temporary `name`, or 0 when the name is not
// one of our temporaries.
pid_t temporaryWriter(std::string_view name) {
  if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) return 0;
  name.remove_prefix(kTemporaryPrefix.size());
  long pid = 0;
  size_t i = 0;
  while (i < name.size() && i < 10 && name[i] >= '0' && name[i] <= '9') pid = pid * 10 + (name[i++] - '0');
  if (i == 0 || i >= name.size() || name[i] != '-') return 0;
  int dashes = 0;
  for (++i; i < name.size(); ++i) {
    if (name[i] == '-') {
      if (++dashes > 1 || name[i - 1] == '-') return 0;
    } else if (name[i] < '0' || name[i] > '9') {
      return 0;
    }
  }
  return dashes == 1 && name.back() != '-' ? static_cast<pid_t>(pid) : 0;
}

// True when the temporary `name` was left by a process that has ended (this
// process's own are in use).
bool writerHasEnded(const std::string& name) {
  const pid_t pid = temporaryWriter(name);
  if (pid <= 0 || pid == ::getpid()) return false;
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the temporaries of earlier writers whose process no longer runs,
// as the folder's listing shows them (looked at again whenever the folder
// is listed anew).
void sweepTemporaries(const std::string& folder, FolderIndex::Entry& entry) {
  if (entry.temporaries.empty()) return;
  std::vector<std::string> names = std::move(entry.temporaries);
  entry.temporaries.clear();
  for (const std::string& name : names)
    if (writerHasEnded(name) && (::unlink((folder + name).c_str()) == 0 || errno == ENOENT))
      folderIndex().removed(folder, name);
}

// Writes all of `bytes` to fd at `offset`; returns 0 or the errno of the
// failure.
int writeAllAt(int fd, std::string_view bytes, off_t offset) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::pwrite(fd, p, left, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    p += n;
    offset += n;
    left -= static_cast<size_t>(n);
  }
  return 0;
}

std::string temporaryName() {
  static unsigned counter = 0;
  static std::mt19937 rng{std::random_device{}()};
  return std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
         std::to_string(rng() % 1000000);
}

// The mode a new file gets (0666 less the umask), asked once.
mode_t creationMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

// A new temporary in `folder`: its descriptor, its path in `temp`; -1 with
// errno set when none can be made.
int openTemporary(const std::string& folder, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = folder + temporaryName();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) folderIndex().madeTemporary(folder);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

FileSet::~FileSet() {
  for (size_t i = renamed_; i < entries_.size(); ++i) ::unlink(entries_[i].temporary.c_str());
}

FileSet::Place FileSet::place(const std::string& path, Spelling spelling) {
  WriteTarget t = writeTarget(path);
  Place p;
  // A target staged before under another letter case is the same file.
  for (size_t i = renamed_; i < entries_.size(); ++i) {
    if (entries_[i].folder == t.folder && equalsIgnoringCase(entries_[i].name, t.name)) {
      p.same = &entries_[i];
      t.name = p.same->name;
    }
  }
  // The file there now, whose mode the new one keeps.
  const std::string existing = t.folder + t.name;
  if (t.exists || p.same) {
    if (t.entry->names.isFolder(t.name)) throw ProgramError(err::PathFileAccessError, existing);
    struct stat old {};
    if (::stat(existing.c_str(), &old) == 0) {
      if (S_ISDIR(old.st_mode)) throw ProgramError(err::PathFileAccessError, existing);
      refuseWriteProtected(existing, old.st_mode);
      p.mode = old.st_mode & 07777;
      p.keepMode = p.mode != creationMode();
    }
  }
  if (spelling == Spelling::Given && !p.same && t.exists) {
    std::string given = splitPath(path).name;
    if (given != t.name) p.renamedFrom = std::exchange(t.name, std::move(given));
  }
  sweepTemporaries(t.folder, *t.entry);
  p.target = t.folder + t.name;
  p.folder = std::move(t.folder);
  p.name = std::move(t.name);
  return p;
}

void FileSet::record(Place&& p, std::string&& temporary) {
  if (p.same) {
    ::unlink(p.same->temporary.c_str());
    p.same->temporary = std::move(temporary);
  } else {
    entries_.push_back({std::move(p.target), std::move(p.folder), std::move(p.name), std::move(temporary),
                        std::move(p.renamedFrom)});
  }
}

int FileSet::finish(int fd) const {
  // A person's save waits for its data: only then may the rename make it
  // the file. A builder's output is left to the file system's order, as a
  // flush per file would multiply the builders' time (thousands of
  // per-hole files).
  int e = durability_ == Durability::Flushed && ::fsync(fd) != 0 ? errno : 0;
  if (::close(fd) != 0 && errno != EINTR && e == 0) e = errno;
  return e;
}

void FileSet::stage(const std::string& path, std::string_view bytes, Spelling spelling) {
  Place p = place(path, spelling);
  std::string temp;
  int fd = openTemporary(p.folder, temp);
  if (fd < 0) {
    if (errno == EEXIST) throw ProgramError(err::PathFileAccessError, p.target);
    throwErrno(errno, p.target);
  }
  auto fail = [&](int e) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    throwErrno(e, p.target);
  };
  if (int e = writeAllAt(fd, bytes, 0)) fail(e);
  if (p.keepMode) (void)::fchmod(fd, p.mode);
  const int finished = finish(fd);
  fd = -1;
  if (finished != 0) fail(finished);
  record(std::move(p), std::move(temp));
}

void FileSet::renameIntoPlace(Entry& e) {
  const auto renameTo = [&](const std::string& from) {
    if (beforeRename_) beforeRename_(e.target);
    if (::rename(from.c_str(), e.target.c_str()) != 0) throwErrno(errno, e.target);
  };
  // The old file first takes the given spelling, unless that spelling is
  // there already (a retried commit, or a file system blind to case): one
  // whole file stays to find, and the new one then replaces it as any
  // other. Renamed the other way round, a stop between the steps would
  // leave the old file's spelling beside the new one's.
  if (!e.renamedFrom.empty()) {
    struct stat st {};
    const std::string from = e.folder + e.renamedFrom;
    if (::lstat(e.target.c_str(), &st) != 0 && errno == ENOENT && ::lstat(from.c_str(), &st) == 0) {
      renameTo(from);
      folderIndex().removed(e.folder, e.renamedFrom);
      folderIndex().added(e.folder, e.name);
    }
  }
  // The rename replaces a whole file by a whole file, so neither a failure
  // nor another reader ever sees a part of one.
  renameTo(e.temporary);
  folderIndex().added(e.folder, e.name);
}

void FileSet::syncFolders() const {
  std::vector<std::string_view> synced;
  for (const Entry& e : entries_) {
    if (std::find(synced.begin(), synced.end(), e.folder) != synced.end()) continue;
    synced.push_back(e.folder);
    // The renames reach the disk with the folder. A file system that cannot
    // flush a folder (EINVAL) keeps its renames by its own means.
    const int fd = ::open(listingFolder(e.folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throwErrno(errno, e.target);
    const int failure = ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
    ::close(fd);
    if (failure != 0) throwErrno(failure, e.target);
  }
}

void FileSet::commit() {
  for (; renamed_ < entries_.size(); ++renamed_) renameIntoPlace(entries_[renamed_]);
  if (durability_ == Durability::Flushed) syncFolders();
}

std::string FileSet::temporaryOf(std::string_view name) const {
  for (size_t i = renamed_; i < entries_.size(); ++i)
    if (equalsIgnoringCase(entries_[i].name, name)) return entries_[i].temporary;
  return {};
}

bool FileSet::replaces(std::string_view name) const {
  for (size_t i = renamed_; i < entries_.size(); ++i)
    if (entries_[i].name == name || entries_[i].renamedFrom == name) return true;
  return false;
}

void writeFileAtomic(const std::string& path, std::string_view bytes, Durability durability) {
  FileSet set(durability);
  set.stage(path, bytes);
  set.commit();
}

}  // namespace common
