/*
 * Holds a folder's names in a multimap keyed by each name's upper-case form, so every case variant
 * of a name shares one key and names with a common prefix sit together. Lookups take the key's
 * equal range and then pick the exact spelling or, among the variants, the one that sorts first.
 */
#include "folder_names.h"

#include <algorithm>

#include "file_names.h"

namespace common {

std::multimap<std::string, FolderNames::Listed>::const_iterator FolderNames::exact(std::string_view name) const {
  const auto [first, last] = names_.equal_range(upperCase(name));
  const auto it = std::find_if(first, last, [&](const auto& entry) { return entry.second.name == name; });
  return it == last ? names_.end() : it;
}

void FolderNames::add(std::string_view name, bool isFolder) {
  std::string key = upperCase(name);
  const auto [first, last] = names_.equal_range(key);
  if (std::any_of(first, last, [&](const auto& entry) { return entry.second.name == name; })) return;
  // Hinting at the end of the range places a new variant after those already kept.
  names_.emplace_hint(last, std::move(key), Listed{std::string(name), isFolder});
}

void FolderNames::remove(std::string_view name) {
  const auto it = exact(name);
  if (it != names_.end()) names_.erase(it);
}

std::string FolderNames::spelling(std::string_view name,
                                  const std::function<bool(const std::string&)>& counts) const {
  const auto [first, last] = names_.equal_range(upperCase(name));
  std::string_view found;
  for (auto it = first; it != last; ++it) {
    const std::string& n = it->second.name;
    if (counts && !counts(n)) continue;
    // "ReadMe" asked for among README and ReadMe returns ReadMe; asked as "readme" it returns
    // README, as 'E' sorts before 'e'.
    if (n == name) return n;
    if (found.empty() || n < found) found = n;
  }
  return std::string(found);
}

bool FolderNames::isFolder(std::string_view name) const {
  const auto it = exact(name);
  return it != names_.end() && it->second.isFolder;
}

std::vector<std::string_view> FolderNames::matching(std::string_view prefix, std::string_view suffix) const {
  const std::string upperPrefix = upperCase(prefix);
  std::vector<std::string_view> matched;
  // Keys sorted by upper-case form put every name with the prefix in one run starting at its lower
  // bound.
  for (auto it = names_.lower_bound(upperPrefix);
       it != names_.end() && it->first.compare(0, upperPrefix.size(), upperPrefix) == 0; ++it) {
    const Listed& listed = it->second;
    // The length check keeps prefix and suffix from overlapping and the suffix substring in range.
    if (listed.isFolder || listed.name.size() < prefix.size() + suffix.size()) continue;
    if (equalsIgnoringCase(std::string_view(listed.name).substr(listed.name.size() - suffix.size()), suffix))
      matched.push_back(listed.name);
  }
  std::sort(matched.begin(), matched.end());
  return matched;
}

}  // namespace common
