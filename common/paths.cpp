/*
 * Joins a data-folder prefix, base names and the project extension into file paths. It also
 * records the program folder in a file-level optional: setProgramFolder replaces it at any time,
 * and programFolder fills it from the current directory only while it is still unset.
 */
#include "paths.h"

#include <filesystem>
#include <optional>

#include "file_names.h"
#include "folder_listing.h"

namespace common {

namespace {

// The program folder once it is known.
std::optional<std::string> knownProgramFolder;

std::string currentDirectory() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  // A failed lookup falls back to the relative folder ".".
  return error ? "." : folder.string();
}

std::string withoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::string ProjectPaths::projectFilePath(std::string_view base) const {
  return dataDir + std::string(base) + "." + projectExt;
}

std::string ProjectPaths::keyedFilePath(std::string_view prefix, std::string_view key) const {
  checkFileNameKey(key);
  checkFileNameKey(projectExt);
  // For example, dataDir "d/", prefix "DK", key "1" and extension "XM" give "d/DK1.XM".
  return dataDir + std::string(prefix) + std::string(key) + "." + projectExt;
}

std::string ProjectPaths::reportFilePath(std::string_view base, std::string_view suffix) const {
  return dataDir + std::string(base) + projectExt + std::string(suffix);
}

void setProgramFolder(const std::string& folder) { knownProgramFolder = withoutTrailingSlash(folder); }

const std::string& programFolder() {
  if (!knownProgramFolder) knownProgramFolder = currentDirectory();
  return *knownProgramFolder;
}

std::string programFolderFile(std::string_view name) {
  const std::string& folder = programFolder();
  // An empty folder leaves the name as given.
  if (folder.empty()) return std::string(name);
  if (folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

std::string bareName(const std::string& path) { return splitPath(path).name; }

}  // namespace common
