#include "office/hole_name_lookup.h"

#include "common/file_names.h"

namespace office {

namespace {

std::string matchKey(const std::string& hole, HoleKeyMatch match) {
  return match == HoleKeyMatch::IgnoringCase ? common::upperCase(hole) : hole;
}

}  // namespace

HoleNameLookup::HoleNameLookup(const std::vector<common::HoleNameRecord>& pairs,
                               HoleKeyMatch match)
    : match_(match) {
  // emplace keeps the first pair of a key listed twice.
  for (const common::HoleNameRecord& pair : pairs)
    names_.emplace(matchKey(pair.hole, match_), pair.displayName);
}

std::string HoleNameLookup::label(const std::string& hole) const {
  auto found = names_.find(matchKey(hole, match_));
  return found == names_.end() ? hole : found->second;
}

}  // namespace office
