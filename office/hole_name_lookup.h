#pragma once
// The display names under which the reports print the holes (KHZH).

#include <string>
#include <unordered_map>
#include <vector>

#include "common/file_names.h"
#include "common/project_info.h"

namespace office {

// The display names of the holes. label(key) is the name of the first pair
// whose key equals `key` (exactly, or with ASCII letters compared without
// regard to case); a key listed nowhere, or an empty list, gives the key.
class HoleNameLookup {
 public:
  HoleNameLookup() = default;
  HoleNameLookup(const std::vector<common::HoleNameRecord>& pairs, common::KeyComparison match);
  std::string label(const std::string& hole) const;

 private:
  common::KeyComparison match_ = common::KeyComparison::Exact;
  std::unordered_map<std::string, std::string> names_;
};

}  // namespace office
