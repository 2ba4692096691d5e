#pragma once
// The project's name (GCMC) and the display names of its holes (KHZH),
// which the reports of the package print.

#include <cstddef>
#include <string>
#include <vector>

namespace common {

// The first record of GCMC: item 1 the project name, item 7 a region or
// design-standard name; items 2 to 6 mean nothing to these programs.
struct ProjectRecord {
  std::vector<std::string> items;  // the leading items a reader asked for

  // Item n (from 1), "" when the record stopped short of it.
  const std::string& item(size_t n) const;
  const std::string& projectName() const { return item(1); }
};

// Reads the first `itemCount` items of GCMC at `path`. A record shorter than
// that leaves the missing items empty. Throws ProgramError 53 when the file
// is missing (each run has its own case for that) and the other failures
// of opening a file.
ProjectRecord readProjectRecord(const std::string& path, size_t itemCount);

// One pair of KHZH: the hole key as the data files spell it, and the name
// under which reports print the hole.
struct HoleNameRecord {
  std::string hole;
  std::string displayName;
};

// The pairs of KHZH at `path`, up to the pair whose key is "END" or the end
// of the file, however many there are. A last pair cut short has an empty
// display name. A missing file gives an empty list; other failures of
// opening it are thrown.
std::vector<HoleNameRecord> readHoleNameList(const std::string& path);

}  // namespace common
