// The worksheet's layout: column widths, merged cells, page header and
// footer.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/errors.h"
#include "office/worksheet.h"
#include "office/xml_part.h"
#include "office/xml_text.h"

namespace office {

namespace {

// Column widths are counted in digits of the normal font; the file stores
// them with the cell padding added. The normal fonts of the templates (宋体
// or Calibri at 11 points) have digits 7 pixels wide and 5 pixels of padding.
constexpr double kDigitPixels = 7.0;
constexpr double kPaddingPixels = 5.0;
constexpr double kDefaultCharacters = 8.43;

double fileWidth(double characters) {
  return std::trunc((characters * kDigitPixels + kPaddingPixels) / kDigitPixels * 256.0) / 256.0;
}

double characterWidth(double fileWidth) {
  double chars = std::trunc((fileWidth * kDigitPixels - kPaddingPixels) / kDigitPixels * 100.0 + 0.5) / 100.0;
  return std::max(0.0, chars);
}

}  // namespace

// The <col> element that covers `col` alone. With `split`, an element that
// covers a span of columns is cut so that `col` gets an element of its own,
// and a missing one is made.
pugi::xml_node Worksheet::columnElement(int col, bool split) {
  if (split) columnStyles_.clear();
  pugi::xml_node cols = root_.child("cols");
  for (pugi::xml_node c : cols.children("col")) {
    int min = c.attribute("min").as_int(), max = c.attribute("max").as_int();
    if (col < min || col > max) continue;
    if (!split) return c;
    if (min < col) {
      pugi::xml_node before = cols.insert_copy_before(c, c);
      setAttr(before, "max", std::to_string(col - 1));
      setAttr(c, "min", std::to_string(col));
    }
    if (max > col) {
      pugi::xml_node after = cols.insert_copy_after(c, c);
      setAttr(after, "min", std::to_string(col + 1));
      setAttr(c, "max", std::to_string(col));
    }
    return c;
  }
  if (!split) return {};
  cols = childInOrder(root_, "cols", kWorksheetOrder);
  pugi::xml_node next;
  for (pugi::xml_node c : cols.children("col"))
    if (c.attribute("min").as_int() > col) {
      next = c;
      break;
    }
  pugi::xml_node created = next ? cols.insert_child_before("col", next) : cols.append_child("col");
  created.append_attribute("min") = col;
  created.append_attribute("max") = col;
  return created;
}

double Worksheet::columnWidth(int col) const {
  pugi::xml_node c = const_cast<Worksheet*>(this)->columnElement(col, false);
  if (c && c.attribute("hidden").as_bool()) return 0;
  if (c && c.attribute("width")) return characterWidth(c.attribute("width").as_double());
  pugi::xml_node format = root_.child("sheetFormatPr");
  if (pugi::xml_attribute d = format.attribute("defaultColWidth"))
    return characterWidth(d.as_double());
  if (pugi::xml_attribute b = format.attribute("baseColWidth"))
    return b.as_double() + (kDefaultCharacters - 8);
  return kDefaultCharacters;
}

void Worksheet::setColumnWidth(int col, double characters) {
  if (col < 1 || col > kMaxColumns || !(characters >= 0) || characters > 255)
    throw common::ProgramError(common::err::SpreadsheetFailure, columnName(col));
  pugi::xml_node c = columnElement(col, true);
  if (characters == 0) {
    if (!c.attribute("width")) setAttr(c, "width", numberText(fileWidth(columnWidth(col))));
    setAttr(c, "hidden", "1");
    return;
  }
  setAttr(c, "width", numberText(fileWidth(characters)));
  setAttr(c, "customWidth", "1");
  c.remove_attribute("hidden");
}

pugi::xml_node Worksheet::mergeList() { return childInOrder(root_, "mergeCells", kWorksheetOrder); }

std::vector<CellRange> Worksheet::merges() const {
  std::vector<CellRange> out;
  if (mergesRead_) {
    for (const auto& [number, area] : mergeAreas_) out.push_back(area);
    return out;
  }
  for (pugi::xml_node m : root_.child("mergeCells").children("mergeCell"))
    out.push_back(parseRange(m.attribute("ref").value()));
  return out;
}

// The merged areas as read, once: from then on the index holds them and
// the part's list is written from it when saving.
void Worksheet::readMerges() {
  if (mergesRead_) return;
  for (const CellRange& area : merges()) addMergeArea(area);
  mergesRead_ = true;
}

void Worksheet::addMergeArea(const CellRange& area) {
  const uint64_t number = nextMerge_++;
  mergeAreas_.emplace(number, area);
  if (mergesByColumn_.size() <= static_cast<size_t>(area.lastCol))
    mergesByColumn_.resize(static_cast<size_t>(area.lastCol) + 1);
  for (int c = area.firstCol; c <= area.lastCol; ++c)
    mergesByColumn_[static_cast<size_t>(c)].emplace(area.firstRow, number);
}

void Worksheet::merge(const CellRange& range) {
  if (range.rows() == 1 && range.cols() == 1) return;
  mergeList();
  readMerges();
  CellRange area = range;
  // Take in every merged area that overlaps, until none is left. In a
  // column the areas over it do not overlap, so those that reach the rows
  // end at the last one starting at or above the area's last row.
  for (bool grew = true; grew;) {
    grew = false;
    const int lastCol = std::min(area.lastCol, static_cast<int>(mergesByColumn_.size()) - 1);
    for (int c = area.firstCol; c <= lastCol && !grew; ++c) {
      const std::map<int, uint64_t>& column = mergesByColumn_[static_cast<size_t>(c)];
      auto it = column.upper_bound(area.lastRow);
      if (it == column.begin()) continue;
      const uint64_t number = std::prev(it)->second;
      const CellRange other = mergeAreas_.at(number);
      if (!other.intersects(area)) continue;
      area = {std::min(area.firstRow, other.firstRow), std::min(area.firstCol, other.firstCol),
              std::max(area.lastRow, other.lastRow), std::max(area.lastCol, other.lastCol)};
      for (int k = other.firstCol; k <= other.lastCol; ++k) {
        std::map<int, uint64_t>& byRow = mergesByColumn_[static_cast<size_t>(k)];
        if (auto at = byRow.find(other.firstRow); at != byRow.end() && at->second == number) byRow.erase(at);
      }
      mergeAreas_.erase(number);
      grew = true;
    }
  }
  addMergeArea(area);
  for (auto it = rows_.lower_bound(area.firstRow); it != rows_.end() && it->first <= area.lastRow;
       ++it)
    for (auto c = it->second.cells.begin() + static_cast<std::ptrdiff_t>(it->second.position(area.firstCol));
         c != it->second.cells.end() && c->col <= area.lastCol; ++c)
      if (it->first != area.firstRow || c->col != area.firstCol) clearCell(*c);
}

void Worksheet::setHeaderFooter(HeaderFooterPart part, std::string_view text) {
  pugi::xml_node headerFooter = childInOrder(root_, "headerFooter", kWorksheetOrder);
  // The header's three sections, then the footer's, each in section order.
  const int at = static_cast<int>(part);
  const bool header = at < 3;
  const auto section = static_cast<HeaderSection>(at % 3);
  pugi::xml_node node = childInOrder(headerFooter, header ? "oddHeader" : "oddFooter",
                                     {"oddHeader", "oddFooter", "evenHeader", "evenFooter",
                                      "firstHeader", "firstFooter"});
  std::string updated = replaceHeaderSection(node.text().get(), section, spreadsheetText(text));
  node.text().set(updated.c_str());
}

}  // namespace office
