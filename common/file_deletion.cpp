// Finding the files whose names match a pattern, and deleting a file.

#include "file_deletion.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "errors.h"
#include "file_names.h"
#include "folder_listing.h"

namespace common {

std::vector<std::string> matchingFiles(const std::string& folder, std::string_view prefix,
                                       std::string_view suffix) {
  // The folder part is where the last '/' of folder & prefix stands; what
  // follows it is the literal start of the names.
  const SplitPath sp = splitPath(folder + std::string(prefix));
  const std::string& namePrefix = sp.name;
  // The folder's kept listing: listed anew when it may have changed behind
  // our back, so a folder of thousands of per-hole files is not read again
  // for every deletion.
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
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) refuseWriteProtected(path, st.st_mode);
  if (::unlink(path.c_str()) != 0) {
    const int e = errno;
    folderIndex().forget(sp.folder);
    throwErrno(e, path);
  }
  folderIndex().removed(sp.folder, sp.name);
}

}  // namespace common
