#pragma once
// The kept folder listings behind the case-blind file names, and the path
// pieces the file functions of common/ share among themselves.
//
// Case-insensitive lookups list the folder, and a project's data folder
// holds thousands of per-hole files: each folder's listing is kept and
// brought up to date at once by this program's own writes and deletions,
// and checked against the folder's modification time at every use.
//
// A file system stamps a change with a clock that ticks in steps (a few
// milliseconds, whole seconds on some), so a second change within the
// step of the first leaves the folder's time as it was. A listing is
// therefore settled only when it was taken after that step had passed; an
// unsettled one is taken anew before it may say that a name is missing, or
// which names match. A write trusts it, as it would be taken anew at every
// write of a folder that thousands of writes follow. A listing kept by our
// own write counts as settled: taken anew after each, the preparation steps
// would take twice as long (another program's change within the same clock
// step as our write is seen at the folder's next change).

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "folder_names.h"

namespace common {

struct SplitPath {
  std::string folder;  // up to and including the last '/', or ""
  std::string name;    // the last component
};
SplitPath splitPath(const std::string& path);
// The folder as opendir and stat take it: "." for "".
std::string listingFolder(const std::string& folder);
// Throws the ProgramError the errno `e` stands for at `path`.
[[noreturn]] void throwErrno(int e, const std::string& path);

// Temporaries of the atomic writer: ".si-tmp-" PID "-" counter "-" random.
inline constexpr std::string_view kTemporaryPrefix = ".si-tmp-";

class FolderIndex {
 public:
  struct Entry {
    timespec mtime{};
    bool settled = false;  // no later change can leave `mtime` as it is
    FolderNames names;
    std::vector<std::string> temporaries;  // names of the atomic writer's temporaries
  };

  // Whether a listing of unchanged time may have missed a change.
  enum class Trust { Time, Settled };

  // The listing of `folder`, up to date; nullptr when it cannot be listed
  // (`error` then holds the errno, ENOTDIR for a file).
  Entry* current(const std::string& folder, int* error = nullptr, Trust trust = Trust::Time);
  // The spelling under which `name` exists in `folder` among the names
  // `counts` takes (empty: every name): the exact one, else the first in
  // sorted order among its case variants; "" for none.
  std::string find(const std::string& folder, const std::string& name,
                   const std::function<bool(const std::string&)>& counts = {});

  // Our own write created `name` in `folder` (or replaced it).
  void added(const std::string& folder, const std::string& name);
  // Our own deletion removed `name` from `folder`.
  void removed(const std::string& folder, const std::string& name);
  // Our own write made a temporary in `folder`: no name a lookup looks
  // for, but a change of the folder's time that would have it listed anew.
  void madeTemporary(const std::string& folder);
  // Drops the listing of `folder`: it is listed anew at its next use.
  void forget(const std::string& folder) { folders_.erase(folder); }

 private:
  // The listing keeps the folder's new modification time, of this moment.
  void changed(const std::string& folder, Entry& entry);
  std::unordered_map<std::string, Entry> folders_;
  unsigned long listings_ = 0;  // listings taken so far
};

FolderIndex& folderIndex();

// The existing spelling of the file `path` names, for writing it: the
// folder's listing decides (no look at the file itself).
struct WriteTarget {
  std::string folder;
  std::string name;  // the spelling to write under
  bool exists = false;
  FolderIndex::Entry* entry = nullptr;
};
// Throws 52 for a name that cannot be one, 76 when the folder is missing.
WriteTarget writeTarget(const std::string& path);

}  // namespace common
