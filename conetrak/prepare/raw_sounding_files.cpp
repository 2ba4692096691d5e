#include "raw_sounding_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <optional>

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/file_names.h"
#include "common/file_reading.h"
#include "common/paths.h"
#include "common/project_files.h"

namespace conetrak {

namespace {

bool startsWithIgnoringCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && common::equalsIgnoringCase(s.substr(0, prefix.size()), prefix);
}

// The hole keys of the project's DK. Only a DK that is not there (53, or 76
// for its folder) gives none; any other failure to read it is thrown.
std::vector<std::string> projectHoleKeys(const common::ProjectPaths& paths) {
  const std::string path = paths.projectFilePath("DK");
  std::optional<common::TextReader> reader;
  try {
    reader.emplace(common::TextReader::open(path));
  } catch (const common::ProgramError& e) {
    if (e.number() != common::err::FileNotFound && e.number() != common::err::PathNotFound) throw;
    // A pipe or a device in its place reads as missing, yet something is
    // there: no hole list can be told from it.
    if (common::fileExists(path)) throw common::ProgramError(common::err::PathFileAccessError, e.detail());
    return {};
  }
  std::vector<std::string> holes;
  // Only the keys are kept, each as its record is read.
  common::forEachHoleRecord(*reader, [&](const common::HoleRecord& r) { holes.push_back(r.key()); });
  return holes;
}

}  // namespace

RawSoundingFiles::RawSoundingFiles(const common::ProjectPaths& paths,
                                   const std::vector<std::string>& holes) {
  // Projects list hundreds of holes and the builders look names up by the
  // thousand: the names are not built, only taken apart when looked up.
  head_ = common::bareName(paths.dataDir + "DQ");
  head_.resize(head_.size() - 2);
  suffix_ = "." + paths.projectExt;
  if (suffix_.find('/') != std::string::npos) {
    oneName_ = true;
    suffix_ = common::bareName(suffix_);
  }
  for (const std::string& hole : holes)
    if (common::isValidFileNameKey(hole)) holes_.push_back(hole);
  for (size_t i = 0; i < holes_.size(); ++i) byUpperKey_.try_emplace(common::upperCase(holes_[i]), i);
}

const std::string* RawSoundingFiles::holeKeyed(std::string_view key) const {
  const auto it = byUpperKey_.find(common::upperCase(key));
  return it == byUpperKey_.end() ? nullptr : &holes_[it->second];
}

RawSoundingFiles RawSoundingFiles::ofProject(common::ErrorFrame& frame, const common::ProjectPaths& paths) {
  std::optional<RawSoundingFiles> files;
  frame.attempt([&] { files.emplace(paths, projectHoleKeys(paths)); });
  // Without the holes no layer file can be told from a raw file: the
  // procedure goes no further, whatever its table says.
  if (!files) frame.leave();
  return std::move(*files);
}

const std::string* RawSoundingFiles::holeOf(const std::string& name) const {
  if (holes_.empty()) return nullptr;
  if (oneName_) return common::equalsIgnoringCase(name, suffix_) ? &holes_.front() : nullptr;
  const std::string_view n = name;
  if (n.size() < head_.size() + 2 + suffix_.size() || !startsWithIgnoringCase(n, head_)) return nullptr;
  const std::string_view prefix = n.substr(head_.size(), 2);
  if (!common::equalsIgnoringCase(prefix, "DQ") && !common::equalsIgnoringCase(prefix, "SQ")) return nullptr;
  if (!common::equalsIgnoringCase(n.substr(n.size() - suffix_.size()), suffix_)) return nullptr;
  return holeKeyed(n.substr(head_.size() + 2, n.size() - head_.size() - 2 - suffix_.size()));
}

const std::string* RawSoundingFiles::holeNamedBy(const std::string& path) const {
  return holeOf(common::bareName(path));
}

const std::string* RawSoundingFiles::rawFileHole(const std::string& path) const {
  const std::string* hole = holeNamedBy(path);
  return hole && common::fileExists(path) ? hole : nullptr;
}

common::TextReader RawSoundingFiles::openLayerFile(
    const std::string& path, const std::function<common::TextReader(const std::string&)>& open) const {
  if (rawFileHole(path)) throw common::ProgramError(common::err::FileNotFound, path);
  return open ? open(path) : common::TextReader::open(path);
}

void RawSoundingFiles::checkLayerFile(const std::string& path) const {
  // A regular file this user may read is left unread; any other fails as its reading does.
  if (rawFileHole(path) || !common::regularFileExists(path) ||
      ::faccessat(AT_FDCWD, common::resolveFileName(path).c_str(), R_OK, AT_EACCESS) != 0)
    openLayerFile(path);
}

std::function<bool(const std::string& path)> RawSoundingFiles::takenAsMissing() const {
  return [this](const std::string& path) { return rawFileHole(path) != nullptr; };
}

std::string layerFileClashMessage(const std::string& layer, const std::string& hole) {
  return "第" + layer + "层统计数据文件与" + hole + "孔原始数据文件同名，请修改层号后再生成静探统计数据！";
}

std::string resultsFileClashMessage(const std::string& hole) {
  return "双桥静探分层统计结果文件与" + hole + "孔原始数据文件同名，请修改孔号后再生成静探分层统计数据！";
}

}  // namespace conetrak
