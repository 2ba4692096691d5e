#include "paths.h"

#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "file_names.h"

namespace common {

namespace {

std::mutex& folderMutex() {
  static std::mutex m;
  return m;
}

std::string& folderStore() {
  static std::string folder;
  return folder;
}

bool& folderSet() {
  static bool set = false;
  return set;
}

std::string currentDirectory() {
  std::vector<char> buffer(4096);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size())) return buffer.data();
    if (errno != ERANGE || buffer.size() > (1u << 20)) return ".";
    buffer.resize(buffer.size() * 2);
  }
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
  return dataDir + std::string(prefix) + std::string(key) + "." + projectExt;
}

std::string ProjectPaths::reportFilePath(std::string_view base, std::string_view suffix) const {
  return dataDir + std::string(base) + projectExt + std::string(suffix);
}

void setProgramFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(folderMutex());
  folderStore() = withoutTrailingSlash(folder);
  folderSet() = true;
}

const std::string& programFolder() {
  std::lock_guard<std::mutex> lock(folderMutex());
  if (!folderSet()) {
    folderStore() = currentDirectory();
    folderSet() = true;
  }
  return folderStore();
}

std::string programFolderFile(std::string_view name) {
  const std::string& folder = programFolder();
  if (folder.empty()) return std::string(name);
  if (folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

std::string bareName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace common
