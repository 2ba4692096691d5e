/*
 * Keeps one listing per folder, taken with opendir and checked against the folder's modification
 * time at each use, so that a case-blind name lookup need not list the folder every time.
 * current() decides whether a kept listing may stand or must be taken anew, and find() takes it
 * anew once more before it reports a name missing from an unsettled listing. The program's own
 * writes go through added, removed and madeTemporary, which edit the kept names and stamp the
 * folder's new time without listing again.
 */
#include "folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <utility>

#include "errors.h"

namespace common {

namespace {

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// True when a change made at `now` or later cannot be stamped with the
// folder's time `time`: the clock that stamps changes has moved on. It
// ticks at most every 10 ms on a file system that keeps nanoseconds; one
// that keeps whole seconds (FAT even ones) shows no nanoseconds.
bool pastTimeStep(const timespec& time, const timespec& now) {
  // A time with no nanoseconds is taken as a whole-second file system and allowed two seconds, any
  // other 20 ms; for example, stamped at 5.0 s and looked at 6.5 s, 1.5 s have passed and the
  // listing is not settled.
  const long long step = time.tv_nsec == 0 ? 2'000'000'000LL : 20'000'000LL;
  const long long since = (now.tv_sec - time.tv_sec) * 1'000'000'000LL + (now.tv_nsec - time.tv_nsec);
  return since >= step;
}

// The names in a folder, into `entry`; returns 0 or the errno.
int list(const std::string& folder, FolderIndex::Entry& entry) {
  DIR* dir = ::opendir(listingFolder(folder).c_str());
  if (!dir) return errno;
  // Entries come in no set order; the FolderNames map sorts them by upper-case form.
  while (dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    bool isFolder = e->d_type == DT_DIR;
    // Some file systems leave the type unknown, so the entry itself is looked at; one that cannot
    // be looked at counts as a file.
    if (e->d_type == DT_UNKNOWN) {
      struct stat st {};
      isFolder = ::stat((folder + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entry.names.add(name, isFolder);
    if (name.substr(0, kTemporaryPrefix.size()) == kTemporaryPrefix) entry.temporaries.emplace_back(name);
  }
  ::closedir(dir);
  return 0;
}

}  // namespace

SplitPath splitPath(const std::string& path) {
  // "a/b/c.txt" gives "a/b/" and "c.txt"; "c.txt" gives "" and "c.txt"; "a/" gives "a/" and an
  // empty name.
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string listingFolder(const std::string& folder) { return folder.empty() ? "." : folder; }

void throwErrno(int e, const std::string& path) { throw ProgramError(errorNumberFromErrno(e, path), path); }

FolderIndex::Entry* FolderIndex::current(const std::string& folder, int* error, Trust trust) {
  auto it = folders_.find(folder);
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  struct stat st {};
  // A path that exists but is no folder fails as ENOTDIR, and any failure drops the kept listing
  // so that no stale names outlive it.
  const int statError = ::stat(listingFolder(folder).c_str(), &st) != 0 ? errno
                        : S_ISDIR(st.st_mode)                             ? 0
                                                                          : ENOTDIR;
  if (statError != 0) {
    if (error) *error = statError;
    if (it != folders_.end()) folders_.erase(it);
    return nullptr;
  }
  // The kept listing stands when the time is unchanged and either it is settled or the caller
  // trusts the time alone; Trust::Settled on an unsettled listing always lists anew.
  if (it != folders_.end() && sameTime(it->second.mtime, st.st_mtim) &&
      (it->second.settled || trust == Trust::Time))
    return &it->second;
  Entry entry;
  if (const int listError = list(folder, entry); listError != 0) {
    if (error) *error = listError;
    if (it != folders_.end()) folders_.erase(it);
    return nullptr;
  }
  ++listings_;
  entry.mtime = st.st_mtim;
  // The clock is read before the look and the listing, so a listing is settled only when the whole
  // step had passed before it began.
  entry.settled = pastTimeStep(st.st_mtim, now);
  if (it != folders_.end()) {
    it->second = std::move(entry);
    return &it->second;
  }
  return &folders_.emplace(folder, std::move(entry)).first->second;
}

std::string FolderIndex::find(const std::string& folder, const std::string& name,
                              const std::function<bool(const std::string&)>& counts) {
  const unsigned long listedBefore = listings_;
  Entry* entry = current(folder);
  // A listing taken just now holds every change so far; only one kept from
  // before may have missed a change within the clock's step.
  if (entry && !entry->settled && listings_ == listedBefore && entry->names.spelling(name, counts).empty())
    entry = current(folder, nullptr, Trust::Settled);
  return entry ? entry->names.spelling(name, counts) : std::string();
}

void FolderIndex::added(const std::string& folder, const std::string& name) {
  auto it = folders_.find(folder);
  if (it == folders_.end()) return;
  it->second.names.add(name);
  // The listing is kept only when one already exists; a folder not yet listed is listed in full at
  // its next use.
  changed(folder, it->second);
}

void FolderIndex::removed(const std::string& folder, const std::string& name) {
  auto it = folders_.find(folder);
  if (it == folders_.end()) return;
  it->second.names.remove(name);
  changed(folder, it->second);
}

void FolderIndex::madeTemporary(const std::string& folder) {
  auto it = folders_.find(folder);
  if (it != folders_.end()) changed(folder, it->second);
}

void FolderIndex::changed(const std::string& folder, Entry& entry) {
  struct stat st {};
  if (::stat(listingFolder(folder).c_str(), &st) != 0) {
    // A folder that can no longer be looked at loses its listing, which is taken anew later.
    folders_.erase(folder);
    return;
  }
  entry.mtime = st.st_mtim;
  entry.settled = true;
}

FolderIndex& folderIndex() {
  static FolderIndex index;
  return index;
}

WriteTarget writeTarget(const std::string& path) {
  SplitPath sp = splitPath(path);
  if (path.find('\0') != std::string::npos || sp.name.empty() || sp.name == "." || sp.name == ".." ||
      sp.name.size() > NAME_MAX)
    throw ProgramError(err::BadFileName, path);
  int error = 0;
  FolderIndex::Entry* entry = folderIndex().current(sp.folder, &error);
  if (!entry)
    throw ProgramError(error == ENOENT || error == ENOTDIR ? err::PathNotFound
                                                           : errorNumberFromErrno(error, path),
                       path);
  const std::string spelling = entry->names.spelling(sp.name);
  // With no spelling in the listing, the name as given is written and exists is false.
  return {std::move(sp.folder), spelling.empty() ? std::move(sp.name) : spelling, !spelling.empty(), entry};
}

}  // namespace common
