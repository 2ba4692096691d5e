#pragma once
// The layer files of a statistics run, looked at before it writes anything.
// A run passes a layer over only when its file is not there; a file under
// the layer file's name that cannot be read as one is named, and the run
// stops before it opens any output file.

#include <functional>
#include <string>
#include <string_view>

#include "common/paths.h"
#include "ui/dialogs.h"

namespace common {

// The refusal of the data file of layer `layer` at `path` (its name matched
// in any letter case), naming the file under its spelling on disk:
// "第" & layer & "层统计数据文件" & path & "不是普通文件，请核对！" when what is
// there is no regular file (a pipe, a device, a folder, or a link to one),
// "…不能读取，请核对！" when it is a regular file this user may not read. ""
// when nothing is there (a link to nothing neither) or the file can be read.
std::string unreadableLayerFileMessage(const std::string& layer, const std::string& path);

// Looks at the file `prefix` & `layer` in the data folder of `paths` and,
// when unreadableLayerFileMessage refuses it, shows the refusal (OK, no
// title) and returns true. A layer code or an extension that can name no
// file, and a file that `takenAsMissing` says the run reads as missing (a
// hole's raw sounding file under a layer file's name), are left to the run.
bool refuseUnreadableLayerFile(ui::Dialogs& dialogs, const ProjectPaths& paths, std::string_view prefix,
                               const std::string& layer,
                               const std::function<bool(const std::string& path)>& takenAsMissing = {});

}  // namespace common
