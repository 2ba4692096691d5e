#pragma once
// The cell formats of a workbook (the styles part). A cell's format is an
// entry of cellXfs referring to a font, a fill, a border and a number
// format. derive() gives the entry that differs from a cell's entry by one
// change only: the entry, its font or its border is copied and changed, and
// an equal entry already present is reused, so repeated formatting adds
// nothing.

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "office/style_change.h"

namespace office {

class StyleRegistry {
 public:
  // Takes the styles document (root styleSheet) of a workbook; creates the
  // lists it needs when they are missing.
  explicit StyleRegistry(pugi::xml_document& styles);

  // The cellXfs index of `xf` with `change` applied. An index outside the
  // list is taken as 0.
  int derive(int xf, const StyleChange& change);
  int xfCount() const { return static_cast<int>(xfs_.items.size()); }

  // Changes the workbook's normal font (entry 0, which every format without
  // a font of its own uses). Meant for building templates, before any
  // format is derived.
  void setNormalFont(const std::string& name, double points);

  // Writes the entry counts; call before saving the styles part.
  void finish();

 private:
  struct List {
    pugi::xml_node parent;
    std::vector<pugi::xml_node> items;
    std::unordered_map<std::string, int> index;  // printed entry -> first index
  };
  void loadList(List& list, const char* listName, const char* itemName,
                const std::vector<const char*>& order);
  // Adds `node` (already appended to the list's parent) unless an equal
  // entry exists; returns the index of the entry kept.
  int intern(List& list, pugi::xml_node node);
  int numberFormatId(const std::string& code);
  void changeFont(pugi::xml_node font, const StyleChange& change);
  void changeBorder(pugi::xml_node border, const StyleChange& change);
  void changeAlignment(pugi::xml_node xf, const StyleChange& change);

  pugi::xml_document& doc_;
  pugi::xml_node numFmts_;
  List fonts_, borders_, xfs_;
  std::unordered_map<std::string, int> formatIds_;  // code -> numFmtId
  int nextFormatId_ = 164;
  std::unordered_map<std::string, int> cache_;  // xf|change key -> xf
  // The same for the changes that carry no text or number (borders,
  // alignment, bold, ...): a packed key, so that a border costs one lookup.
  std::unordered_map<uint64_t, int> flagCache_;
  // A small table in front of it, indexed by a hash of the key: a grid or a
  // column of cells asks for the same few entries over and over.
  struct Recent {
    uint64_t key = 0;
    int xf = 0;
  };
  static constexpr int kRecentBits = 6;
  Recent recent_[1 << kRecentBits];
  Recent& recentSlot(uint64_t key) {
    return recent_[(key * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits)];
  }
  // And for number formats: each code gets a number, the entry and that
  // number make the key (every number written to a cell asks for one).
  std::unordered_map<std::string, uint32_t> formatNumbers_;
  std::unordered_map<uint64_t, int> formatCache_;
};

}  // namespace office
