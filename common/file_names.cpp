#include "file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <ctime>
#include <cstdint>
#include <optional>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "errors.h"
#include "folder_names.h"

namespace common {

namespace {

struct SplitPath {
  std::string folder;  // up to and including the last '/', or ""
  std::string name;    // the last component
};

SplitPath splitPath(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string listingFolder(const std::string& folder) { return folder.empty() ? "." : folder; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Temporaries of the atomic writer: ".si-tmp-" PID "-" counter "-" random.
constexpr std::string_view kTemporaryPrefix = ".si-tmp-";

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

// Case-insensitive lookups list the folder, and a project's data folder
// holds thousands of per-hole files: each folder's listing is kept and
// brought up to date at once by this program's own writes and deletions,
// and checked against the folder's modification time at every use.
//
// A file system stamps a change with a clock that ticks in steps (a few
// milliseconds, a whole second on some), so a second change within the
// step of the first leaves the folder's time as it was. A listing is
// therefore settled only when it was taken a second or more after the time
// it shows; an unsettled one is taken anew before it may say that a name
// is missing, or which names match. A write trusts it, as it is taken
// anew at every write of a folder that thousands of writes follow.
class FolderIndex {
 public:
  struct Entry {
    timespec mtime{};
    bool settled = false;  // no later change can leave `mtime` as it is
    FolderNames names;
    std::vector<std::string> temporaries;  // left by writers of other processes
  };

  // Whether a listing of unchanged time may have missed a change.
  enum class Trust { Time, Settled };

  // The listing of `folder`, up to date; nullptr when it cannot be listed
  // (`error` then holds the errno, ENOTDIR for a file).
  Entry* current(const std::string& folder, int* error = nullptr, Trust trust = Trust::Time) {
    auto it = folders_.find(folder);
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct stat st {};
    const int statError = ::stat(listingFolder(folder).c_str(), &st) != 0 ? errno
                          : S_ISDIR(st.st_mode)                             ? 0
                                                                            : ENOTDIR;
    if (statError != 0) {
      if (error) *error = statError;
      if (it != folders_.end()) folders_.erase(it);
      return nullptr;
    }
    if (it != folders_.end() && sameTime(it->second.mtime, st.st_mtim) &&
        (it->second.settled || trust == Trust::Time))
      return &it->second;
    Entry entry;
    if (const int listError = list(folder, entry); listError != 0) {
      if (error) *error = listError;
      if (it != folders_.end()) folders_.erase(it);
      return nullptr;
    }
    entry.mtime = st.st_mtim;
    entry.settled = aSecondAfter(st.st_mtim, now);
    if (it != folders_.end()) {
      it->second = std::move(entry);
      return &it->second;
    }
    return &folders_.emplace(folder, std::move(entry)).first->second;
  }

  // The spelling under which `name` exists in the listing: the exact one,
  // else the first in sorted order among its case variants; "" for none.
  static std::string spelling(const Entry& entry, const std::string& name) { return entry.names.spelling(name); }

  std::string find(const std::string& folder, const std::string& name) {
    Entry* entry = current(folder);
    if (entry && !entry->settled && entry->names.spelling(name).empty())
      entry = current(folder, nullptr, Trust::Settled);
    return entry ? spelling(*entry, name) : std::string();
  }

  // Our own write created `name` in `folder` (or replaced it).
  void added(const std::string& folder, const std::string& name) {
    auto it = folders_.find(folder);
    if (it == folders_.end()) return;
    it->second.names.add(name);
    changed(folder, it->second);
  }

  // Our own deletion removed `name` from `folder`.
  void removed(const std::string& folder, const std::string& name) {
    auto it = folders_.find(folder);
    if (it == folders_.end()) return;
    it->second.names.remove(name);
    changed(folder, it->second);
  }

  void forget(const std::string& folder) {
    folders_.erase(folder);
  }

  // Removes the temporaries of earlier writers whose process no longer
  // runs, as the folder's listing shows them (looked at again whenever the
  // folder is listed anew).
  void sweep(const std::string& folder, Entry& entry) {
    if (entry.temporaries.empty()) return;
    std::vector<std::string> names = std::move(entry.temporaries);
    entry.temporaries.clear();
    for (const std::string& name : names)
      if (writerHasEnded(name) && (::unlink((folder + name).c_str()) == 0 || errno == ENOENT))
        removed(folder, name);
  }

 private:
  // The listing keeps the folder's new modification time, of this moment.
  void changed(const std::string& folder, Entry& entry) {
    struct stat st {};
    if (::stat(listingFolder(folder).c_str(), &st) != 0) {
      folders_.erase(folder);
      return;
    }
    entry.mtime = st.st_mtim;
    entry.settled = false;
  }

  static bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  }
  static bool aSecondAfter(const timespec& time, const timespec& now) {
    return now.tv_sec - time.tv_sec > 1 || (now.tv_sec - time.tv_sec == 1 && now.tv_nsec >= time.tv_nsec);
  }

  // The names in a folder, into `entry`; returns 0 or the errno.
  static int list(const std::string& folder, Entry& entry) {
    DIR* dir = ::opendir(listingFolder(folder).c_str());
    if (!dir) return errno;
    while (dirent* e = ::readdir(dir)) {
      const char* name = e->d_name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      bool isFolder = e->d_type == DT_DIR;
      if (e->d_type == DT_UNKNOWN) {
        struct stat st {};
        isFolder = ::stat((folder + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      }
      entry.names.add(name, isFolder);
      if (name[0] == '.' && temporaryWriter(name) > 0) entry.temporaries.emplace_back(name);
    }
    ::closedir(dir);
    return 0;
  }

  std::unordered_map<std::string, Entry> folders_;
};

FolderIndex& folderIndex() {
  static FolderIndex index;
  return index;
}

[[noreturn]] void throwErrno(int e, const std::string& path) {
  throw ProgramError(errorNumberFromErrno(e, path), path);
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


// This process's id, asked once (and again in a child after a fork).
pid_t& cachedPid() {
  static pid_t pid = 0;
  return pid;
}

pid_t ownPid() {
  static const bool registered = [] {
    ::pthread_atfork(nullptr, nullptr, [] { cachedPid() = 0; });
    return true;
  }();
  (void)registered;
  if (cachedPid() == 0) cachedPid() = ::getpid();
  return cachedPid();
}

std::string temporaryName() {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 rng{std::random_device{}()};
  return std::string(kTemporaryPrefix) + std::to_string(ownPid()) + "-" + std::to_string(counter++) + "-" +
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

// The existing spelling of the file `path` names, for writing it: the
// folder's listing decides (no look at the file itself). Throws 52 for a
// name that cannot be one, 76 when the folder is missing.
struct WriteTarget {
  std::string folder;
  std::string name;  // the spelling to write under
  bool exists = false;
  FolderIndex::Entry* entry = nullptr;
};

// The folder and name of a path to be written; throws 52 for a name that
// cannot be one.
SplitPath writtenName(const std::string& path) {
  if (path.find('\0') != std::string::npos) throw ProgramError(err::BadFileName, path);
  SplitPath sp = splitPath(path);
  if (sp.name.empty() || sp.name == "." || sp.name == ".." || sp.name.size() > NAME_MAX)
    throw ProgramError(err::BadFileName, path);
  return sp;
}

WriteTarget writeTarget(const std::string& path) {
  SplitPath sp = writtenName(path);
  int error = 0;
  FolderIndex::Entry* entry = folderIndex().current(sp.folder, &error);
  if (!entry)
    throw ProgramError(error == ENOENT || error == ENOTDIR ? err::PathNotFound
                                                           : errorNumberFromErrno(error, path),
                       path);
  const std::string spelling = FolderIndex::spelling(*entry, sp.name);
  WriteTarget t{std::move(sp.folder), spelling.empty() ? std::move(sp.name) : spelling, !spelling.empty(), entry};
  return t;
}

}  // namespace

std::string resolveFileName(const std::string& path) {
  if (path.find('\0') != std::string::npos) return path;
  const SplitPath sp = splitPath(path);
  if (sp.name.empty() || sp.name == "." || sp.name == "..") return path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return path;
  const std::string spelling = folderIndex().find(sp.folder, sp.name);
  return spelling.empty() ? path : sp.folder + spelling;
}

bool fileExists(const std::string& path) {
  struct stat st {};
  // The exact name first: one look when it is there.
  if (path.find('\0') == std::string::npos && ::stat(path.c_str(), &st) == 0) return !S_ISDIR(st.st_mode);
  const std::string resolved = resolveFileName(path);
  return ::stat(resolved.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool isValidFileNameKey(std::string_view key) {
  if (key == "." || key == "..") return false;
  for (char ch : key) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return false;
    switch (c) {
      case '/': case '\\': case '*': case '?': case '"': case '<': case '>': case '|': case ':':
        return false;
      default:
        break;
    }
  }
  return true;
}

void checkFileNameKey(std::string_view key) {
  if (!isValidFileNameKey(key)) throw ProgramError(err::BadFileName, std::string(key));
}

namespace {

std::function<void(const std::string&)>& beforeRenameHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

}  // namespace

void setBeforeRenameHook(std::function<void(const std::string&)> hook) {
  beforeRenameHook() = std::move(hook);
}

FileSet::~FileSet() {
  for (size_t i = renamed_; i < entries_.size(); ++i) ::unlink(entries_[i].temporary.c_str());
}

namespace {

// A new temporary in `folder`: its descriptor, its path in `temp`; -1 with
// errno set when none can be made.
int openTemporary(const std::string& folder, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = folder + temporaryName();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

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
      p.mode = old.st_mode & 07777;
      p.keepMode = p.mode != creationMode();
    }
  }
  if (spelling == Spelling::Given && !p.same && t.exists) {
    std::string given = splitPath(path).name;
    if (given != t.name) p.renamedFrom = std::exchange(t.name, std::move(given));
  }
  folderIndex().sweep(t.folder, *t.entry);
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

void FileSet::stage(const std::string& path, FileDraft& draft, std::string_view rest, Spelling spelling) {
  if (draft.spoiled_) throwErrno(draft.spoiled_, path);
  if (draft.fd_ < 0) {  // nothing was written ahead
    stage(path, rest, spelling);
    return;
  }
  Place p = place(path, spelling);
  if (p.folder != draft.folder_) throw ProgramError(err::PathFileAccessError, p.target);
  // The rest goes after the draft's bytes, over what a failed try left.
  const int fd = draft.fd_;
  const off_t end = static_cast<off_t>(draft.size_ + rest.size());
  if (int e = writeAllAt(fd, rest, static_cast<off_t>(draft.size_))) {
    draft.untidy_ = true;
    throwErrno(e, p.target);
  }
  if (draft.untidy_) {
    if (::ftruncate(fd, end) != 0) throwErrno(errno, p.target);
    draft.untidy_ = false;
  }
  if (p.keepMode) (void)::fchmod(fd, p.mode);
  draft.fd_ = -1;
  if (const int e = finish(fd)) {
    // What the close lost cannot be told: the draft is given up, and every
    // later try fails as this one.
    draft.spoiled_ = e;
    draft.discard();
    throwErrno(draft.spoiled_, p.target);
  }
  record(std::move(p), std::move(draft.path_));
  draft.path_.clear();
  draft.size_ = 0;
}

FileDraft::~FileDraft() { discard(); }

void FileDraft::discard() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
  size_ = 0;
}

bool FileDraft::append(std::string_view bytes) noexcept {
  if (spoiled_) return false;
  if (bytes.empty()) return true;
  try {
    if (fd_ < 0) {
      std::string temp;
      const int fd = openTemporary(folder_, temp);
      if (fd < 0) return false;
      fd_ = fd;
      path_ = std::move(temp);
    }
  } catch (...) {  // no memory for the name
    return false;
  }
  // A part written before a failure is written over by what comes next.
  if (writeAllAt(fd_, bytes, static_cast<off_t>(size_)) != 0) {
    untidy_ = true;
    return false;
  }
  size_ += bytes.size();
  return true;
}

void FileSet::renameIntoPlace(Entry& e) {
  const auto renameTo = [&](const std::string& from) {
    if (beforeRenameHook()) beforeRenameHook()(e.target);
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

std::vector<std::string> FileSet::targets() const {
  std::vector<std::string> paths;
  for (const Entry& e : entries_) paths.push_back(e.target);
  return paths;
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

std::optional<std::string> tryReadRegularFile(const std::string& path) noexcept {
  try {
    if (path.find('\0') != std::string::npos) return std::nullopt;
    std::string bytes;
    FileKind kind = FileKind::Regular;
    if (readIfRegular(path, bytes, kind) != 0 || kind != FileKind::Regular) return std::nullopt;
    return bytes;
  } catch (...) {
    return std::nullopt;
  }
}

std::vector<std::string> matchingFiles(const std::string& folder, std::string_view prefix,
                                       std::string_view suffix) {
  // The folder part is where the last '/' of folder & prefix stands; what
  // follows it is the literal start of the names.
  const SplitPath sp = splitPath(folder + std::string(prefix));
  const std::string& namePrefix = sp.name;
  // The folder's kept listing: listed anew when it may have changed behind
  // our back, so a folder of thousands of per-hole
  // files is not read again for every deletion.
  int error = 0;
  const FolderIndex::Entry* entry = folderIndex().current(sp.folder, &error, FolderIndex::Trust::Settled);
  if (!entry) {
    const int number = (error == ENOENT || error == ENOTDIR) ? err::PathNotFound
                                                            : errorNumberFromErrno(error, sp.folder + "x");
    throw ProgramError(number, listingFolder(sp.folder));
  }
  std::vector<std::string> matched;
  const std::vector<std::string_view> names = entry->names.matching(namePrefix, suffix);
  matched.reserve(names.size());
  for (std::string_view name : names) (matched.emplace_back(sp.folder) += name);
  return matched;
}

void deleteFile(const std::string& path) {
  const SplitPath sp = splitPath(path);
  if (::unlink(path.c_str()) != 0) {
    const int e = errno;
    folderIndex().forget(sp.folder);
    throwErrno(e, path);
  }
  folderIndex().removed(sp.folder, sp.name);
}

std::string resolveWriteTarget(const std::string& path) {
  const WriteTarget t = writeTarget(path);
  return t.folder + t.name;
}

int deleteMatching(const std::string& folder, std::string_view prefix, std::string_view suffix,
                   const std::function<bool(const std::string&)>& keep) {
  const std::vector<std::string> matched = matchingFiles(folder, prefix, suffix);
  if (matched.empty()) throw ProgramError(err::FileNotFound, folder + std::string(prefix) + "*" + std::string(suffix));
  int deleted = 0;
  for (const std::string& full : matched) {
    if (keep && keep(splitPath(full).name)) continue;
    deleteFile(full);
    ++deleted;
  }
  return deleted;
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper(c);
  return out;
}

uint32_t caseBlindHash(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) h = (h ^ static_cast<unsigned char>(upper(c))) * 16777619u;
  return h;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && upper(a[i]) != upper(b[i])) return false;
  return true;
}

}  // namespace common
