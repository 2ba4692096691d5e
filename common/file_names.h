#pragma once
// File names: case-insensitive matching and key checks (file_names.cpp),
// reading whole files (file_reading.cpp), atomic whole-file writes
// (atomic_writer.cpp) and deletion by name pattern (file_deletion.cpp), over
// the folder listings kept by folder_listing.cpp.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// The path of the existing file whose name matches the last component of
// `path` without regard to letter case (ASCII letters), in the folder the
// path names. The exact spelling wins, then the first in sorted order.
// Returns `path` unchanged when no such file exists.
std::string resolveFileName(const std::string& path);
// True when a file of that name exists in any letter case.
bool fileExists(const std::string& path);
// True when what exists under that name (in any letter case, through a
// symbolic link too) is a regular file: what readFileBytes would read. A
// folder, a pipe or a device is none.
bool regularFileExists(const std::string& path);

// Throws ProgramError 52 when `key` cannot be part of a file name: it holds
// / \ * ? " < > | : or a control character, or is "." or "..".
void checkFileNameKey(std::string_view key);
bool isValidFileNameKey(std::string_view key);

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
  explicit FileSet(Durability durability = Durability::Flushed) : durability_(durability) {}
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
  std::vector<Entry> entries_;
  size_t renamed_ = 0;
};

// For tests of a run stopped part-way: called with the target before each
// rename of commit(), the new file's and an old one's to the given spelling
// (nothing when empty).
void setBeforeRenameHook(std::function<void(const std::string& target)> hook);

// Reads a whole file (case-insensitive name: the exact name is tried
// first, the folder's listing only when it is not there); `resolved`, when
// given, receives the path it was read under. Throws ProgramError 53/76/75.
// Only a regular file is read: a pipe or a device in its place (a symbolic
// link to one too) is never opened in a way that waits, and is missing (53).
std::string readFileBytes(const std::string& path, std::string* resolved = nullptr);

// Reads the whole of the file at exactly `path` when it is a regular file;
// anything else (a folder, a pipe, a device) is left unread, without
// waiting on it: nullopt. Throws ProgramError as readFileBytes does.
std::optional<std::string> readRegularFile(const std::string& path);

// The whole of the regular file at exactly `path`, or nullopt for anything
// else (no such file, a folder, a pipe, a read error). Never throws, and
// touches no listing: safe from a second thread.
std::optional<std::string> tryReadRegularFile(const std::string& path) noexcept;

// The path a write of `path` goes to: an existing file's spelling in any
// letter case, else `path` itself, as the folder's listing shows them.
// Throws ProgramError 52 for a name that cannot be one, 76 when the folder
// is missing.
std::string resolveWriteTarget(const std::string& path);

// The paths of the files in `folder` ("" = current directory; otherwise a
// prefix that ends with its separator, as DataDir does) whose names begin
// with `prefix` and end with `suffix`, both compared literally without regard
// to letter case (`*` and `?` in them are ordinary characters), in sorted
// order. Throws ProgramError 76 when the folder is missing.
std::vector<std::string> matchingFiles(const std::string& folder, std::string_view prefix,
                                       std::string_view suffix);
// Deletes one file. Throws ProgramError (53, 70, 75, ...) when it cannot;
// a write-protected file is not deleted (70).
void deleteFile(const std::string& path);
// Throws ProgramError 70 when the existing file at `path`, of mode `mode`
// (as stat gives it), is write-protected: this user may not write it, or it
// has no write bit at all. A replacing rename or a deletion would not ask
// the file itself, only its folder.
void refuseWriteProtected(const std::string& path, unsigned mode);

// ASCII upper-casing (other characters unchanged), and case-insensitive
// comparison of ASCII letters.
std::string upperCase(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace common
