/*
 * Points XDG_RUNTIME_DIR, when it is unset, at a per-user folder under /tmp that is created with
 * mode 0700, or reused only when it is already a folder the user owns.
 */
#include "runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace ui {

void ensurePrivateRuntimeFolder() {
  const char* set = std::getenv("XDG_RUNTIME_DIR");
  if (set && *set) return;
  const std::string folder = "/tmp/runtime-" + std::to_string(::getuid());
  // mkdir also fails when the folder already exists, so the folder is then checked rather than
  // created.
  if (::mkdir(folder.c_str(), 0700) != 0) {
    struct stat st {};
    // Someone else's folder, or a link, is never taken over.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
      return;
    if ((st.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return;
  }
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

}  // namespace ui
