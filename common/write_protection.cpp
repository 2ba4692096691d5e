#include "write_protection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "errors.h"

namespace common {

void refuseWriteProtected(const std::string& path, unsigned mode) {
  // The superuser may write any file; one with no write bit at all is
  // meant to stay as it is whoever writes.
  if ((mode & 0222) == 0) throw ProgramError(err::PermissionDenied, path);
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EPERM || errno == EROFS))
    throw ProgramError(err::PermissionDenied, path);
}

}  // namespace common
