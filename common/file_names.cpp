/*
 * Resolves file names without regard to letter case, checks name keys, lists files by prefix and
 * suffix, and maps ASCII case. resolveFileName and fileExists try the exact path first and look in
 * the folder index only when it is absent. matchingFiles reads the same index.
 */
#include "file_names.h"

#include <sys/stat.h>

#include <cerrno>

#include "errors.h"
#include "folder_listing.h"

namespace common {

std::string resolveFileName(const std::string& path) {
  // A path holding an embedded NUL cannot be passed to stat, so it is returned unchanged.
  if (path.find('\0') != std::string::npos) return path;
  const SplitPath sp = splitPath(path);
  // An empty name or a dot entry has nothing to match in a listing.
  if (sp.name.empty() || sp.name == "." || sp.name == "..") return path;
  struct stat st {};
  // lstat keeps an existing name as written, even a link whose target is gone.
  if (::lstat(path.c_str(), &st) == 0) return path;
  const std::string spelling = folderIndex().find(sp.folder, sp.name);
  // An empty spelling means no name in the listing matched.
  return spelling.empty() ? path : sp.folder + spelling;
}

bool fileExists(const std::string& path) {
  struct stat st {};
  // The exact name first: one look when it is there.
  if (path.find('\0') == std::string::npos && ::stat(path.c_str(), &st) == 0) return !S_ISDIR(st.st_mode);
  // Only when the exact name is absent does the index supply another spelling.
  const std::string resolved = resolveFileName(path);
  return ::stat(resolved.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool isValidFileNameKey(std::string_view key) {
  if (key == "." || key == "..") return false;
  for (char ch : key) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // Control characters and DEL are refused, as are the separators and wildcards below.
    if (c < 0x20 || c == 0x7F) return false;
    switch (c) {
      case '/': case '\\': case '*': case '?': case '"': case '<': case '>': case '|': case ':':
        return false;
      default:
        break;
    }
  }
  return true;
}

void checkFileNameKey(std::string_view key) {
  if (!isValidFileNameKey(key)) throw ProgramError(err::BadFileName, std::string(key));
}

std::string resolveWriteTarget(const std::string& path) {
  const WriteTarget t = writeTarget(path);
  return t.folder + t.name;
}

std::vector<std::string> matchingFiles(const std::string& folder, std::string_view prefix,
                                       std::string_view suffix) {
  // The folder part is where the last '/' of folder & prefix stands; what
  // follows it is the literal start of the names.
  const SplitPath sp = splitPath(folder + std::string(prefix));
  const std::string& namePrefix = sp.name;
  // The folder's kept listing: listed anew when it may have changed behind
  // our back, so a folder of thousands of per-hole files is not read again
  // for every deletion.
  int error = 0;
  const FolderIndex::Entry* entry = folderIndex().current(sp.folder, &error, FolderIndex::Trust::Settled);
  if (!entry) {
    // ENOENT and ENOTDIR mean the folder itself is missing; any other errno goes through the
    // general mapping.
    const int number = (error == ENOENT || error == ENOTDIR) ? err::PathNotFound
                                                            : errorNumberFromErrno(error, sp.folder + "x");
    throw ProgramError(number, listingFolder(sp.folder));
  }
  std::vector<std::string> matched;
  const std::vector<std::string_view> names = entry->names.matching(namePrefix, suffix);
  matched.reserve(names.size());
  // Each path is built in place as the folder followed by the matched name.
  for (std::string_view name : names) (matched.emplace_back(sp.folder) += name);
  return matched;
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upperCase(c);
  return out;
}

std::string comparedKey(std::string_view key, KeyComparison comparison) {
  return comparison == KeyComparison::IgnoringCase ? upperCase(key) : std::string(key);
}

std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && upperCase(a[i]) != upperCase(b[i])) return false;
  return true;
}

}  // namespace common
