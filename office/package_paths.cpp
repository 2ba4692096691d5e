/*
 * Derives names inside a package: a part's relationships file sits in a "_rels" folder beside it.
 * A target is joined to its source's folder, or taken from the root after a leading "/", and then
 * normalised segment by segment.
 */
#include "office/package_paths.h"

#include <vector>

namespace office {

std::string relationshipsPartFor(std::string_view part) {
  size_t slash = part.rfind('/');
  std::string folder = slash == std::string_view::npos ? "" : std::string(part.substr(0, slash + 1));
  std::string name = std::string(slash == std::string_view::npos ? part : part.substr(slash + 1));
  return folder + "_rels/" + name + ".rels";
}

std::string resolveTarget(std::string_view source, std::string_view target) {
  std::string base;
  if (!target.empty() && target.front() == '/') {
    target.remove_prefix(1);
  } else {
    size_t slash = source.rfind('/');
    if (slash != std::string_view::npos) base = std::string(source.substr(0, slash + 1));
  }
  std::string joined = base + std::string(target);
  std::vector<std::string> parts;
  size_t start = 0;
  // The "<=" lets the segment after the last slash be read too; empty pieces from doubled or
  // trailing slashes are skipped.
  while (start <= joined.size()) {
    size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    std::string piece = joined.substr(start, end - start);
    if (piece == "..") {
      // A ".." with nothing left to climb is dropped rather than failing, so "../../a" from
      // "xl/workbook.xml" gives "a".
      if (!parts.empty()) parts.pop_back();
    } else if (!piece.empty() && piece != ".") {
      parts.push_back(piece);
    }
    start = end + 1;
  }
  std::string out;
  for (auto& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

}  // namespace office
