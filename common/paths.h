#pragma once
// How file names are built from the hand-off values.

#include <string>
#include <string_view>

namespace common {

struct ProjectPaths {
  std::string dataDir;     // prefix of every project file, used unchanged
  std::string projectExt;  // the project's extension, without the dot

  // DataDir & base & "." & ProjectExt
  std::string projectFilePath(std::string_view base) const;
  // DataDir & prefix & key & "." & ProjectExt; the key and the extension are
  // checked (checkFileNameKey): ProgramError 52 for a bad one.
  std::string keyedFilePath(std::string_view prefix, std::string_view key) const;
  // DataDir & base & ProjectExt & suffix (no dot before ProjectExt)
  std::string reportFilePath(std::string_view base, std::string_view suffix) const;
};

// The name of a file without its folder: what follows the last '/', e.g.
// bareName("data/DK.XM1") == "DK.XM1", bareName("DK.XM1") == "DK.XM1".
std::string bareName(const std::string& path);

// The program folder: the current directory when the program started.
// Recorded once by setProgramFolder (or on first use); never changed by chdir.
void setProgramFolder(const std::string& folder);
const std::string& programFolder();
// The file `name` in the program folder.
std::string programFolderFile(std::string_view name);

}  // namespace common
