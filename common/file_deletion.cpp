/*
 * Deletes a file after checking its mode for write protection, then updates the folder index: a
 * failed unlink drops that folder's listing, a successful one removes only the name.
 */
#include "file_deletion.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "folder_listing.h"
#include "write_protection.h"

namespace common {

void deleteFile(const std::string& path) {
  const SplitPath sp = splitPath(path);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) refuseWriteProtected(path, st.st_mode);
  if (::unlink(path.c_str()) != 0) {
    // Captured first, because forget() may change errno.
    const int e = errno;
    folderIndex().forget(sp.folder);
    throwErrno(e, path);
  }
  folderIndex().removed(sp.folder, sp.name);
}

}  // namespace common
