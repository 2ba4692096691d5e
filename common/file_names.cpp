#include "file_names.h"

#include <dirent.h>
#include <fcntl.h>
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

 private:
  struct Entry {
    timespec mtime{};
    std::unordered_map<std::string, std::string> byUpper;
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

void writeFileAtomic(const std::string& path, std::string_view bytes) {
  if (path.find('\0') != std::string::npos) throw ProgramError(err::BadFileName, path);
  const std::string target = resolveFileName(path);
  const SplitPath sp = splitPath(target);
  if (sp.name.empty() || sp.name == "." || sp.name == ".." || sp.name.size() > NAME_MAX)
    throw ProgramError(err::BadFileName, path);
  if (!isDirectory(listingFolder(sp.folder))) {
    struct stat st {};
    const int e = ::stat(listingFolder(sp.folder).c_str(), &st) == 0 ? ENOTDIR : errno;
    throw ProgramError(e == ENOENT || e == ENOTDIR ? err::PathNotFound : errorNumberFromErrno(e, target), path);
  }
  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0;
  if (hadOld && S_ISDIR(old.st_mode)) throw ProgramError(err::PathFileAccessError, target);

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
  if (::rename(temp.c_str(), target.c_str()) != 0) fail(errno);
  // The rename replaces a whole file by a whole file, so neither a failure
  // nor another reader ever sees a part of one. Nothing is flushed to the
  // disk here: the file systems order a replacing rename after its data, and
  // a flush per file would multiply the builders' time (thousands of
  // per-hole files).
  folderIndex().added(sp.folder, sp.name);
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

int deleteMatching(const std::string& folder, std::string_view prefix, std::string_view suffix,
                   const std::function<bool(const std::string&)>& keep) {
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
    if (::lstat((sp.folder + name).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    matched.push_back(name);
  }
  if (matched.empty()) throw ProgramError(err::FileNotFound, folder + std::string(prefix) + "*" + std::string(suffix));
  int deleted = 0;
  for (const std::string& name : matched) {
    if (keep && keep(name)) continue;
    const std::string full = sp.folder + name;
    if (::unlink(full.c_str()) != 0) {
      folderIndex().forget(sp.folder);
      throwErrno(errno, full);
    }
    ++deleted;
  }
  folderIndex().forget(sp.folder);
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
