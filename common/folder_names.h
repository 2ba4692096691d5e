#pragma once
// The names in one folder, looked up without regard to letter case (ASCII
// letters): each name is kept under its upper-case form, so a name's case
// variants stand together and names sharing a prefix follow one another.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class FolderNames {
 public:
  // A name listed, or created by our own write; nothing when it is there.
  void add(std::string_view name, bool isFolder = false);
  // Our own deletion of the name spelled exactly so; nothing when absent.
  void remove(std::string_view name);

  // The spelling under which `name` exists among the names `counts` takes
  // (empty: every name): the exact one, else the first in sorted order
  // among its case variants; "" for none.
  std::string spelling(std::string_view name, const std::function<bool(const std::string&)>& counts = {}) const;
  // True when the name spelled exactly so is there and is a folder.
  bool isFolder(std::string_view name) const;
  // The names of files (not folders) that begin with `prefix` and end with
  // `suffix`, letter case ignored and not overlapping, in sorted order;
  // valid until the name is removed.
  std::vector<std::string_view> matching(std::string_view prefix, std::string_view suffix) const;
  size_t size() const { return names_.size(); }

 private:
  struct Listed {
    std::string name;
    bool isFolder = false;
  };
  // The listed name spelled exactly `name`, or end().
  std::multimap<std::string, Listed>::const_iterator exact(std::string_view name) const;
  std::multimap<std::string, Listed> names_;  // by upper-case form
};

}  // namespace common
