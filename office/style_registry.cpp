/*
 * Makes a workbook's styles part editable by index. The constructor loads the fonts, borders and
 * cellXfs into lists, each with a map from an entry's printed XML to its first index, and adds the
 * default entries a styles part needs. derive() copies an xf entry, and for a font or border
 * change also the font or border it uses, edits the copy and interns it. An equal entry already
 * present is reused and the copy is removed. Results are cached by entry and change. finish()
 * rewrites the count attributes and must run before saving, since entries are appended without
 * updating them.
 */
#include "office/style_registry.h"

#include <algorithm>

#include "office/xml_part.h"

namespace office {

namespace {

// Child orders of styleSheet, font, border and xf, handed to childInOrder for the child named.
const std::initializer_list<const char*> kStyleSheetOrder = {
    "numFmts", "fonts", "fills", "borders", "cellStyleXfs", "cellXfs",
    "cellStyles", "dxfs", "tableStyles", "colors", "extLst"};
const std::initializer_list<const char*> kFontOrder = {
    "b", "i", "strike", "condense", "extend", "outline", "shadow", "u",
    "vertAlign", "sz", "color", "name", "family", "charset", "scheme"};
const std::initializer_list<const char*> kBorderOrder = {
    "start", "left", "end", "right", "top", "bottom", "diagonal", "vertical", "horizontal"};
const std::initializer_list<const char*> kXfOrder = {"alignment", "protection", "extLst"};

// The number formats every spreadsheet program knows by number.
const std::pair<const char*, int> kBuiltInFormats[] = {
    {"General", 0}, {"0", 1}, {"0.00", 2}, {"#,##0", 3}, {"#,##0.00", 4},
    {"0%", 9},      {"0.00%", 10}, {"0.00E+00", 11}, {"@", 49}};

// An entry's printed XML is its identity: two entries count as equal exactly when appendXml prints
// them alike.
std::string printed(pugi::xml_node node) {
  std::string out;
  appendXml(out, node);
  return out;
}

const char* sideName(BorderSide s) {
  switch (s) {
    case BorderSide::Left: return "left";
    case BorderSide::Right: return "right";
    case BorderSide::Top: return "top";
    case BorderSide::Bottom: return "bottom";
  }
  // Reached only for a value outside the enumerators; such a value falls back to the left edge.
  return "left";
}

}  // namespace

StyleRegistry::StyleRegistry(pugi::xml_document& styles) : doc_(styles) {
  pugi::xml_node sheet = doc_.document_element();
  // An empty document gets a styleSheet root in the SpreadsheetML namespace, so the lists below
  // have a parent.
  if (!sheet) {
    sheet = doc_.append_child("styleSheet");
    sheet.append_attribute("xmlns") = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  }
  numFmts_ = sheet.child("numFmts");
  // Built-in codes go in first and emplace keeps the first, so a custom numFmt that repeats a
  // built-in code keeps the built-in id. nextFormatId_ moves past every custom id found: ids 164
  // and 170 give 171.
  for (auto& [code, id] : kBuiltInFormats) formatIds_.emplace(code, id);
  if (numFmts_) {
    for (pugi::xml_node f : numFmts_.children("numFmt")) {
      int id = f.attribute("numFmtId").as_int();
      formatIds_.emplace(f.attribute("formatCode").value(), id);
      nextFormatId_ = std::max(nextFormatId_, id + 1);
    }
  }
  loadList(fonts_, "fonts", "font", {"sz", "name"});
  // A fill list with the two fills every workbook must start with.
  pugi::xml_node fills = childInOrder(sheet, "fills", kStyleSheetOrder);
  // The two standard fills are added only when there is no fill at all; an existing fill list is
  // kept as it is.
  if (!fills.child("fill")) {
    fills.append_child("fill").append_child("patternFill").append_attribute("patternType") = "none";
    fills.append_child("fill").append_child("patternFill").append_attribute("patternType") =
        "gray125";
    setAttr(fills, "count", "2");
  }
  // The border names passed here become the empty edges of a default border; the font and xf lists
  // build their defaults without them.
  loadList(borders_, "borders", "border", {"left", "right", "top", "bottom", "diagonal"});
  loadList(xfs_, "cellXfs", "xf", {});
  // The normal style entries, when the part has none.
  pugi::xml_node styleXfs = childInOrder(sheet, "cellStyleXfs", kStyleSheetOrder);
  if (!styleXfs.child("xf")) {
    pugi::xml_node xf = styleXfs.append_child("xf");
    for (const char* a : {"numFmtId", "fontId", "fillId", "borderId"}) xf.append_attribute(a) = 0;
    setAttr(styleXfs, "count", "1");
  }
  for (pugi::xml_node xf : xfs_.items)
    for (const char* a : {"numFmtId", "fontId", "fillId", "borderId"})
      if (!xf.attribute(a)) xf.append_attribute(a) = 0;
}

void StyleRegistry::loadList(List& list, const char* listName, const char* itemName,
                             const std::vector<const char*>& emptyChildren) {
  pugi::xml_node sheet = doc_.document_element();
  list.parent = childInOrder(sheet, listName, kStyleSheetOrder);
  for (pugi::xml_node item : list.parent.children(itemName)) {
    list.index.emplace(printed(item), static_cast<int>(list.items.size()));
    list.items.push_back(item);
  }
  // An empty list gets entry 0, because formats without an id of their own refer to index 0.
  if (list.items.empty()) {
    // Entry 0, the default.
    pugi::xml_node item = list.parent.append_child(itemName);
    if (std::string_view(itemName) == "font") {
      item.append_child("sz").append_attribute("val") = 11;
      item.append_child("name").append_attribute("val") = "宋体";
      item.append_child("charset").append_attribute("val") = 134;
    } else if (std::string_view(itemName) == "xf") {
      for (const char* a : {"numFmtId", "fontId", "fillId", "borderId", "xfId"})
        item.append_attribute(a) = 0;
    } else {
      for (const char* c : emptyChildren) item.append_child(c);
    }
    list.index.emplace(printed(item), 0);
    list.items.push_back(item);
  }
}

// The node is already appended. If its printed form matches an earlier entry, it is removed again
// and that entry's index is returned. A new entry's index is the item count before the push.
int StyleRegistry::intern(List& list, pugi::xml_node node) {
  auto [it, added] = list.index.emplace(printed(node), static_cast<int>(list.items.size()));
  if (added) list.items.push_back(node);
  else list.parent.remove_child(node);
  return it->second;
}

// A known code, built-in or added earlier, returns its id. A new code gets the next free id, e.g.
// 164 when the workbook has no custom formats, and numFmts is created if missing.
int StyleRegistry::numberFormatId(const std::string& code) {
  auto it = formatIds_.find(code);
  if (it != formatIds_.end()) return it->second;
  if (!numFmts_) numFmts_ = childInOrder(doc_.document_element(), "numFmts", kStyleSheetOrder);
  int id = nextFormatId_++;
  pugi::xml_node f = numFmts_.append_child("numFmt");
  f.append_attribute("numFmtId") = id;
  f.append_attribute("formatCode") = code.c_str();
  formatIds_.emplace(code, id);
  return id;
}

void StyleRegistry::changeFont(pugi::xml_node font, const StyleChange& change) {
  switch (change.kind) {
    case StyleChange::Kind::Bold:
      // Bold on leaves a bare b element, which reads as true; off removes the element rather than
      // writing val 0.
      if (change.flag) {
        pugi::xml_node b = childInOrder(font, "b", kFontOrder);
        b.remove_attribute("val");
      } else {
        font.remove_child("b");
      }
      break;
    case StyleChange::Kind::FontSize:
      setAttr(childInOrder(font, "sz", kFontOrder), "val", numberText(change.number));
      break;
    case StyleChange::Kind::FontName:
      setAttr(childInOrder(font, "name", kFontOrder), "val", change.text);
      // A theme font scheme would override the name.
      font.remove_child("scheme");
      break;
    default:
      break;
  }
}

void StyleRegistry::changeBorder(pugi::xml_node border, const StyleChange& change) {
  // Only the named edge gets a style; the other edges keep what they had.
  pugi::xml_node edge = childInOrder(border, sideName(change.side), kBorderOrder);
  setAttr(edge, "style", change.weight == BorderWeight::Thin ? "thin" : "medium");
  // Keep the list of edges complete, as spreadsheet programs write it.
  for (const char* side : {"left", "right", "top", "bottom", "diagonal"})
    childInOrder(border, side, kBorderOrder);
}

void StyleRegistry::changeAlignment(pugi::xml_node xf, const StyleChange& change) {
  pugi::xml_node align = childInOrder(xf, "alignment", kXfOrder);
  switch (change.kind) {
    case StyleChange::Kind::Horizontal: {
      // General maps to no value, and the attribute is removed. Vertical Bottom below is handled
      // the same way.
      const char* v = change.horizontal == HorizontalAlignment::Left     ? "left"
                      : change.horizontal == HorizontalAlignment::Center ? "center"
                      : change.horizontal == HorizontalAlignment::Right  ? "right"
                                                                         : nullptr;
      if (v) setAttr(align, "horizontal", v);
      else align.remove_attribute("horizontal");
      break;
    }
    case StyleChange::Kind::Vertical: {
      const char* v = change.vertical == VerticalAlignment::Top      ? "top"
                      : change.vertical == VerticalAlignment::Center ? "center"
                                                                     : nullptr;
      if (v) setAttr(align, "vertical", v);
      else align.remove_attribute("vertical");
      break;
    }
    case StyleChange::Kind::ShrinkToFit:
      if (change.flag) setAttr(align, "shrinkToFit", "1");
      else align.remove_attribute("shrinkToFit");
      break;
    case StyleChange::Kind::WrapText:
      if (change.flag) setAttr(align, "wrapText", "1");
      else align.remove_attribute("wrapText");
      break;
    default:
      break;
  }
  // An alignment element left with no attributes is removed, so the entry prints like one that was
  // never aligned and intern can match it.
  if (!align.first_attribute()) xf.remove_child(align);
  setAttr(xf, "applyAlignment", "1");
}

int StyleRegistry::derive(int xf, const StyleChange& change) {
  if (xf < 0 || xf >= static_cast<int>(xfs_.items.size())) xf = 0;
  // Changes without text or number use a packed key and skip building a string, which matters when
  // a grid asks again for every cell. The xf takes the high 32 bits and the fields the next 13.
  // The low bit 1 keeps these keys nonzero, and 0 stands for the other kinds.
  if (const uint64_t flags = flagKey(xf, change)) {
    if (auto it = flagCache_.find(flags); it != flagCache_.end()) return it->second;
    return flagCache_.emplace(flags, deriveEntry(xf, change)).first->second;
  }
  // Other changes are keyed by the xf index's bytes followed by the change's bytes and text.
  key_.assign(reinterpret_cast<const char*>(&xf), sizeof xf);
  change.appendKey(key_);
  if (auto it = cache_.find(key_); it != cache_.end()) return it->second;
  const int result = deriveEntry(xf, change);
  cache_.emplace(key_, result);
  return result;
}

int StyleRegistry::deriveEntry(int xf, const StyleChange& change) {
  // The copy is appended before it is edited; the intern call at the end either keeps it or
  // removes it in favour of an equal entry.
  pugi::xml_node copy = xfs_.parent.append_copy(xfs_.items[xf]);
  // Points the copy at a changed copy of its font or border, kept once in the list.
  auto changeComponent = [&](List& list, const char* idName, const char* applyName,
                             void (StyleRegistry::*edit)(pugi::xml_node, const StyleChange&)) {
    // An id outside the list is clamped into it, e.g. fontId 9 with 3 fonts uses font 2.
    int id = std::clamp(copy.attribute(idName).as_int(), 0, static_cast<int>(list.items.size()) - 1);
    pugi::xml_node component = list.parent.append_copy(list.items[id]);
    (this->*edit)(component, change);
    // The font or border is interned before the xf, so equal components give equal ids and the xf
    // copies then compare equal.
    setAttr(copy, idName, std::to_string(intern(list, component)));
    setAttr(copy, applyName, "1");
  };
  using K = StyleChange::Kind;
  switch (change.kind) {
    case K::FontName:
    case K::FontSize:
    case K::Bold:
      changeComponent(fonts_, "fontId", "applyFont", &StyleRegistry::changeFont);
      break;
    case K::Border:
      changeComponent(borders_, "borderId", "applyBorder", &StyleRegistry::changeBorder);
      break;
    case K::Horizontal:
    case K::Vertical:
    case K::ShrinkToFit:
    case K::WrapText:
      changeAlignment(copy, change);
      break;
    case K::NumberFormat:
      setAttr(copy, "numFmtId", std::to_string(numberFormatId(change.text)));
      setAttr(copy, "applyNumberFormat", "1");
      break;
  }
  return intern(xfs_, copy);
}

void StyleRegistry::setNormalFont(const std::string& name, double points) {
  pugi::xml_node font = fonts_.items[0];
  // The default font is edited in place, so its index key is replaced by the new printed form.
  // Both caches are cleared because their results were derived with the old font.
  fonts_.index.erase(printed(font));
  changeFont(font, StyleChange::fontName(name));
  changeFont(font, StyleChange::fontSize(points));
  fonts_.index.emplace(printed(font), 0);
  cache_.clear();
  flagCache_.clear();
}

void StyleRegistry::finish() {
  auto count = [](pugi::xml_node list, const char* item) {
    if (!list) return;
    // Counts are taken from the elements actually present, since intern removes rejected copies.
    size_t n = std::distance(list.children(item).begin(), list.children(item).end());
    setAttr(list, "count", std::to_string(n));
  };
  pugi::xml_node sheet = doc_.document_element();
  count(numFmts_, "numFmt");
  count(sheet.child("fonts"), "font");
  count(sheet.child("fills"), "fill");
  count(sheet.child("borders"), "border");
  count(sheet.child("cellStyleXfs"), "xf");
  count(sheet.child("cellXfs"), "xf");
}

}  // namespace office
