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
  // The key of a change that depends on its flag, side, weight and
  // alignments only (not on its text or number), with the entry it applies
  // to; 0 for the other changes.
  static uint64_t flagKey(int xf, const StyleChange& change) {
    using K = StyleChange::Kind;
    if (change.kind == K::FontName || change.kind == K::FontSize || change.kind == K::NumberFormat)
      return 0;
    uint64_t k = static_cast<uint32_t>(xf);
    k = (k << 4) | static_cast<uint64_t>(change.kind);
    k = (k << 1) | (change.flag ? 1u : 0u);
    k = (k << 2) | static_cast<uint64_t>(change.side);
    k = (k << 1) | static_cast<uint64_t>(change.weight);
    k = (k << 2) | static_cast<uint64_t>(change.horizontal);
    k = (k << 2) | static_cast<uint64_t>(change.vertical);
    return (k << 1) | 1u;
  }
  int deriveEntry(int xf, const StyleChange& change);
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
  // The key being looked up, kept so that a lookup allocates nothing.
  std::string key_;
  // The changes that carry no text or number (borders, alignment, bold,
  // ...) by a packed key: a grid asks for them cell after cell.
  std::unordered_map<uint64_t, int> flagCache_;
};

}  // namespace office
