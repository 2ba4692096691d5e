#pragma once
// Whole files written to a temporary beside their target and renamed over
// it, one at a time (writeFileAtomic) or as a set (FileSet).

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace common {

// Whether a write waits for its file to reach the disk.
enum class Durability {
  // What a person saved: the new file's data is flushed before the rename,
  // and its folder after it, so that a power loss leaves the old file or
  // the new one whole on any file system.
  Flushed,
  // What a builder can build again: left to the file system's own order
  // (ext4 writes a replacing rename's data first; others may not).
  Rebuildable,
};

// Which spelling a file written over one of another letter case takes.
enum class Spelling {
  // The spelling on disk: a file rewritten in place.
  Existing,
  // The spelling given: a file deleted and written anew. The file of
  // another spelling gives way (see FileSet::commit).
  Given,
};

// Writes `bytes` as the whole content of the file at `path` (resolved
// case-insensitively, keeping an existing file's spelling): a temporary file
// in the same folder is written and renamed over the target.
// Throws ProgramError (70, 61, 57, 75, 76) and leaves the old file as it was.
// Temporaries that an earlier writer left in the folder, whose process no
// longer runs, are removed on the way.
void writeFileAtomic(const std::string& path, std::string_view bytes,
                     Durability durability = Durability::Flushed);

// A set of files replaced as one step, as far as a file system allows:
// each file is written whole to a temporary beside its target first; only
// commit() renames them into place, in the order staged. Until then every
// target keeps its old file, and a set dropped before commit() (a failure,
// a stop) removes its temporaries. A kill part-way through the renames
// leaves each target with a whole file, old or new.
class FileSet {
 public:
  // Flushed: each file when staged, and each folder after the last rename
  // (a failure there is thrown too: the files are in place, perhaps not yet
  // on the disk).
  // `beforeRename`, for tests of a run stopped part-way, is called with the
  // target before each rename of commit(), the new file's and an old one's
  // to the given spelling.
  using BeforeRename = std::function<void(const std::string& target)>;
  explicit FileSet(Durability durability = Durability::Flushed, BeforeRename beforeRename = {})
      : durability_(durability), beforeRename_(std::move(beforeRename)) {}
  ~FileSet();
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;

  // Writes `bytes` to a temporary for the file at `path` (resolved as
  // writeFileAtomic does, or under the spelling given; a target staged
  // before under the same name in another letter case is replaced and keeps
  // its spelling). Throws ProgramError (70, 61, 57, 75, 76, 52); the set is
  // then as before.
  void stage(const std::string& path, std::string_view bytes, Spelling spelling = Spelling::Existing);
  // Renames every staged file over its target. A target staged under its
  // given spelling, where the file the case-blind lookup finds has another,
  // takes that file's place in two renames that each leave one whole file
  // to find: the old file to the given spelling, then the new one over it.
  // Throws ProgramError at a rename that fails: the files before it are in
  // place, and calling commit() again goes on from the one that failed.
  void commit();

  // The temporary holding the staged content of the target named `name`
  // (no folder, letter case ignored), or "" when none is staged.
  std::string temporaryOf(std::string_view name) const;
  // True when commit() puts a staged file in the place of the file named
  // exactly `name` (no folder): its target, or the file of another spelling
  // it renames. Any other spelling of a staged name is left as it is.
  bool replaces(std::string_view name) const;

 private:
  struct Entry {
    std::string target;  // real path
    std::string folder;
    std::string name;
    std::string temporary;
    std::string renamedFrom;  // the other spelling that gives way to the target, or ""
  };
  // The target `path` is staged under, and the entry staged before under
  // that name in another letter case (or nullptr).
  struct Place {
    std::string target;
    std::string folder;
    std::string name;
    Entry* same = nullptr;
    std::string renamedFrom;
    bool keepMode = false;  // an existing file's mode differs from a new one's
    unsigned mode = 0;
  };
  Place place(const std::string& path, Spelling spelling);
  void record(Place&& place, std::string&& temporary);
  // Closes the staged temporary `fd`, flushed first when the set is;
  // 0 or the errno of the failure.
  int finish(int fd) const;
  void renameIntoPlace(Entry& e);
  void syncFolders() const;
  Durability durability_;
  BeforeRename beforeRename_;
  std::vector<Entry> entries_;
  size_t renamed_ = 0;
};

}  // namespace common
