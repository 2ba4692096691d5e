#include "raw_sounding_files.h"

#include "common/errors.h"
#include "common/file_names.h"
#include "common/project_files.h"

namespace conetrak {

namespace {

// The name of a file in the data directory, without its folder.
std::string bareName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

RawSoundingFiles::RawSoundingFiles(const common::ProjectPaths& paths,
                                   const std::vector<std::string>& holes) {
  for (const std::string& hole : holes) {
    if (!common::isValidFileNameKey(hole)) continue;
    for (const char* prefix : {"DQ", "SQ"})
      holeOf_.emplace(common::upperCase(bareName(paths.dataDir + prefix + hole + "." + paths.projectExt)),
                      hole);
  }
}

RawSoundingFiles RawSoundingFiles::ofProject(const common::ProjectPaths& paths) {
  std::vector<std::string> holes;
  try {
    common::TextReader reader = common::TextReader::open(paths.projectFilePath("DK"));
    for (const common::HoleRecord& r : common::readHoleList(reader)) holes.push_back(r.key());
  } catch (const common::ProgramError&) {
    // No hole list, no hole to protect.
    holes.clear();
  }
  return RawSoundingFiles(paths, holes);
}

const std::string* RawSoundingFiles::holeOf(const std::string& name) const {
  auto it = holeOf_.find(common::upperCase(name));
  return it == holeOf_.end() ? nullptr : &it->second;
}

const std::string* RawSoundingFiles::holeNamedBy(const std::string& path) const {
  return holeOf(bareName(path));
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

std::string layerFileClashMessage(const std::string& layer, const std::string& hole) {
  return "第" + layer + "层统计数据文件与" + hole + "孔原始数据文件同名，请修改层号后再生成静探统计数据！";
}

std::string resultsFileClashMessage(const std::string& hole) {
  return "双桥静探分层统计结果文件与" + hole + "孔原始数据文件同名，请修改孔号后再生成静探分层统计数据！";
}

}  // namespace conetrak
