#include "file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <random>
#include <unordered_map>
#include <vector>

#include "errors.h"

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

bool startsWithIgnoringCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && equalsIgnoringCase(s.substr(0, prefix.size()), prefix);
}

bool endsWithIgnoringCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && equalsIgnoringCase(s.substr(s.size() - suffix.size()), suffix);
}

// The names in a folder (without "." and ".."); sets `error` on failure.
std::vector<std::string> listFolder(const std::string& folder, int* error) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(listingFolder(folder).c_str());
  if (!dir) {
    if (error) *error = errno;
    return names;
  }
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    names.push_back(name);
  }
  ::closedir(dir);
  if (error) *error = 0;
  return names;
}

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
// holds thousands of per-hole files: each folder's listing is kept, used
// while the folder's modification time is unchanged, and brought up to date
// at once by this program's own writes and deletions.
class FolderIndex {
 public:
  // The existing spelling of `name` in `folder` (the first in sorted order
  // among case variants), or "" when there is none.
  std::string find(const std::string& folder, const std::string& name) {
    Entry* entry = fresh(folder);
    if (!entry) return {};
    auto it = entry->byUpper.find(upperKey(name));
    return it == entry->byUpper.end() ? std::string() : it->second;
  }

  // Our own write created `name` in `folder`.
  void added(const std::string& folder, const std::string& name) {
    auto it = folders_.find(folder);
    if (it == folders_.end()) return;
    std::string& spelling = it->second.byUpper[upperKey(name)];
    if (spelling.empty() || name < spelling) spelling = name;
    if (!modificationTime(folder, it->second.mtime)) folders_.erase(it);
  }

  void forget(const std::string& folder) { folders_.erase(folder); }

  // Removes the temporaries of earlier writers whose process no longer
  // runs, as the folder's listing shows them (looked at again whenever the
  // folder is listed anew).
  void sweep(const std::string& folder) {
    Entry* entry = fresh(folder);
    if (!entry || entry->temporaries.empty()) return;
    for (const std::string& name : entry->temporaries) {
      if (!writerHasEnded(name)) continue;
      if (::unlink((folder + name).c_str()) == 0 || errno == ENOENT) entry->byUpper.erase(upperKey(name));
    }
    entry->temporaries.clear();
    if (!modificationTime(folder, entry->mtime)) folders_.erase(folder);
  }

 private:
  struct Entry {
    timespec mtime{};
    std::unordered_map<std::string, std::string> byUpper;
    std::vector<std::string> temporaries;  // left by writers of other processes
  };

  static std::string upperKey(const std::string& name) { return upperCase(name); }

  static bool modificationTime(const std::string& folder, timespec& mtime) {
    struct stat st {};
    if (::stat(listingFolder(folder).c_str(), &st) != 0) return false;
    mtime = st.st_mtim;
    return true;
  }

  Entry* fresh(const std::string& folder) {
    timespec now{};
    if (!modificationTime(folder, now)) {
      folders_.erase(folder);
      return nullptr;
    }
    auto it = folders_.find(folder);
    if (it != folders_.end() && it->second.mtime.tv_sec == now.tv_sec &&
        it->second.mtime.tv_nsec == now.tv_nsec)
      return &it->second;
    int error = 0;
    std::vector<std::string> names = listFolder(folder, &error);
    if (error != 0) {
      folders_.erase(folder);
      return nullptr;
    }
    Entry entry;
    entry.mtime = now;
    for (const std::string& n : names) {
      std::string& spelling = entry.byUpper[upperKey(n)];
      if (spelling.empty() || n < spelling) spelling = n;
      if (temporaryWriter(n) > 0) entry.temporaries.push_back(n);
    }
    return &(folders_[folder] = std::move(entry));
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

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Writes all of `bytes` to fd; returns 0 or the errno of the failure.
int writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return 0;
}

std::string temporaryName() {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 rng{std::random_device{}()};
  return ".si-tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
         std::to_string(rng() % 1000000);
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
  const std::string resolved = resolveFileName(path);
  struct stat st {};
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

void FileSet::stage(const std::string& path, std::string_view bytes) {
  if (path.find('\0') != std::string::npos) throw ProgramError(err::BadFileName, path);
  std::string target = resolveFileName(path);
  SplitPath sp = splitPath(target);
  if (sp.name.empty() || sp.name == "." || sp.name == ".." || sp.name.size() > NAME_MAX)
    throw ProgramError(err::BadFileName, path);
  // A target staged before under another letter case is the same file.
  Entry* same = nullptr;
  for (size_t i = renamed_; i < entries_.size(); ++i) {
    if (entries_[i].folder == sp.folder && equalsIgnoringCase(entries_[i].name, sp.name)) {
      same = &entries_[i];
      target = same->target;
      sp = {same->folder, same->name};
    }
  }
  if (!isDirectory(listingFolder(sp.folder))) {
    struct stat st {};
    const int e = ::stat(listingFolder(sp.folder).c_str(), &st) == 0 ? ENOTDIR : errno;
    throw ProgramError(e == ENOENT || e == ENOTDIR ? err::PathNotFound : errorNumberFromErrno(e, target), path);
  }
  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0;
  if (hadOld && S_ISDIR(old.st_mode)) throw ProgramError(err::PathFileAccessError, target);
  folderIndex().sweep(sp.folder);

  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = sp.folder + temporaryName();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) throwErrno(errno, target);
  }
  if (fd < 0) throw ProgramError(err::PathFileAccessError, target);

  auto fail = [&](int e) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    throwErrno(e, target);
  };
  if (int e = writeAll(fd, bytes)) fail(e);
  if (hadOld) (void)::fchmod(fd, old.st_mode & 07777);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0 && errno != EINTR) fail(errno);
  // Nothing is flushed to the disk here: the file systems order a replacing
  // rename after its data, and a flush per file would multiply the
  // builders' time (thousands of per-hole files).
  if (same) {
    ::unlink(same->temporary.c_str());
    same->temporary = std::move(temp);
  } else {
    entries_.push_back({std::move(target), std::move(sp.folder), std::move(sp.name), std::move(temp)});
  }
}

void FileSet::commit() {
  for (; renamed_ < entries_.size(); ++renamed_) {
    const Entry& e = entries_[renamed_];
    if (beforeRenameHook()) beforeRenameHook()(e.target);
    // The rename replaces a whole file by a whole file, so neither a failure
    // nor another reader ever sees a part of one.
    if (::rename(e.temporary.c_str(), e.target.c_str()) != 0) throwErrno(errno, e.target);
    folderIndex().added(e.folder, e.name);
  }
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

void writeFileAtomic(const std::string& path, std::string_view bytes) {
  FileSet set;
  set.stage(path, bytes);
  set.commit();
}

std::string readFileBytes(const std::string& path) {
  if (path.find('\0') != std::string::npos) throw ProgramError(err::BadFileName, path);
  const std::string resolved = resolveFileName(path);
  const int fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throwErrno(errno, resolved);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw ProgramError(err::PathFileAccessError, resolved);
  }
  std::string bytes;
  if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      throwErrno(e, resolved);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

std::vector<std::string> matchingFiles(const std::string& folder, std::string_view prefix,
                                       std::string_view suffix) {
  // The folder part is where the last '/' of folder & prefix stands; what
  // follows it is the literal start of the names.
  const SplitPath sp = splitPath(folder + std::string(prefix));
  const std::string& namePrefix = sp.name;
  int error = 0;
  std::vector<std::string> names = listFolder(sp.folder, &error);
  if (error != 0) {
    const int number = (error == ENOENT || error == ENOTDIR) ? err::PathNotFound
                                                            : errorNumberFromErrno(error, sp.folder + "x");
    throw ProgramError(number, listingFolder(sp.folder));
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> matched;
  for (const std::string& name : names) {
    if (name.size() < namePrefix.size() + suffix.size()) continue;
    if (!startsWithIgnoringCase(name, namePrefix) || !endsWithIgnoringCase(name, suffix)) continue;
    struct stat st {};
    const std::string full = sp.folder + name;
    if (::lstat(full.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    matched.push_back(full);
  }
  return matched;
}

void deleteFile(const std::string& path) {
  const SplitPath sp = splitPath(path);
  const int failed = ::unlink(path.c_str());
  const int e = errno;
  folderIndex().forget(sp.folder);
  if (failed != 0) throwErrno(e, path);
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

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

}  // namespace common
