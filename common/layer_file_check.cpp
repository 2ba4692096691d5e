/*
 * Checks a layer's data file before a statistics run. unreadableLayerFileMessage stats the file
 * under its spelling on disk and words a refusal when it is no regular file or cannot be read.
 * refuseUnreadableLayerFile builds the path, leaves to the run any case the run handles itself,
 * and shows the refusal.
 */
#include "layer_file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/file_names.h"

namespace common {

std::string unreadableLayerFileMessage(const std::string& layer, const std::string& path) {
  // c_str() would cut such a path at the NUL, so it gets no refusal here.
  if (path.find('\0') != std::string::npos) return {};
  const std::string existing = resolveFileName(path);
  struct stat st {};
  // Not there, or not to be looked at: the run's own opening tells.
  if (::stat(existing.c_str(), &st) != 0) return {};
  const std::string file = "第" + layer + "层统计数据文件" + existing;
  if (!S_ISREG(st.st_mode)) return file + "不是普通文件，请核对！";
  // AT_EACCESS checks with the effective user's rights, and only a permission error refuses the
  // file; any other failure of faccessat gives no refusal.
  if (::faccessat(AT_FDCWD, existing.c_str(), R_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM))
    return file + "不能读取，请核对！";
  return {};
}

bool refuseUnreadableLayerFile(ui::Dialogs& dialogs, const ProjectPaths& paths, std::string_view prefix,
                               const std::string& layer,
                               const std::function<bool(const std::string& path)>& takenAsMissing) {
  if (!isValidFileNameKey(layer) || !isValidFileNameKey(paths.projectExt)) return false;
  const std::string path = paths.keyedFilePath(prefix, layer);
  if (takenAsMissing && takenAsMissing(path)) return false;
  const std::string refusal = unreadableLayerFileMessage(layer, path);
  if (refusal.empty()) return false;
  dialogs.message(refusal);
  return true;
}

}  // namespace common
