#include "office/hole_name_lookup.h"

#include "common/file_names.h"

namespace office {

HoleNameLookup::HoleNameLookup(const std::vector<common::HoleNameRecord>& pairs,
                               common::KeyComparison match)
    : match_(match) {
  // emplace keeps the first pair of a key listed twice.
  for (const common::HoleNameRecord& pair : pairs)
    names_.emplace(common::comparedKey(pair.hole, match_), pair.displayName);
}

std::string HoleNameLookup::label(const std::string& hole) const {
  auto found = names_.find(common::comparedKey(hole, match_));
  return found == names_.end() ? hole : found->second;
}

}  // namespace office
