#pragma once
// A worksheet of a workbook, with the operations the reports use. Each
// operation changes only the property it names: the rest of a cell's format
// (from the template) stays. Cells are addressed by (row, column) from 1 or
// by "A1"-style names; a rectangle by two corners or a text such as "A6:A14".
//
// Cell texts: a plain decimal number ("12.50", ".85", "-3") is stored as a
// number with a number format that shows exactly that text; every other text
// as a string; an empty text leaves the cell empty. Nothing becomes a date or
// a formula.

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "office/cell_address.h"
#include "office/header_footer.h"
#include "office/style_change.h"
#include "office/zip_package.h"

namespace office {

class StyleRegistry;

// The edges of a rectangle that a border call names.
enum class BorderEdge { InsideHorizontal, InsideVertical, Left, Right, Top, Bottom };

// The header's sections, then the footer's, each in HeaderSection's order.
enum class HeaderFooterPart {
  LeftHeader, CenterHeader, RightHeader, LeftFooter, CenterFooter, RightFooter
};

using TextBlock = std::vector<std::vector<std::string>>;

class Worksheet {
 public:
  Worksheet(pugi::xml_document& doc, StyleRegistry& styles);
  Worksheet(const Worksheet&) = delete;
  Worksheet& operator=(const Worksheet&) = delete;

  // --- Values
  // Assigns a block of texts whose first row and column land on `topLeft`
  // (block row i, column j go to topLeft.row + i, topLeft.col + j).
  void setBlock(CellRef topLeft, const TextBlock& texts);
  void setCell(CellRef cell, std::string_view text);
  void setCell(std::string_view address, std::string_view text) {
    setCell(parseCell(address), text);
  }

  // --- Borders (continuous lines)
  // One edge of a rectangle: every cell edge it names gets the weight. The
  // cell on the other side of an outer edge gets the same line on its facing
  // edge, so that every viewer shows one line there.
  void setBorder(const CellRange& range, BorderEdge edge, BorderWeight weight);

  // --- Cell formats over a rectangle
  void setHorizontalAlignment(const CellRange& range, HorizontalAlignment a);
  void setVerticalAlignment(const CellRange& range, VerticalAlignment a);
  void setFontName(const CellRange& range, const std::string& name);
  void setFontSize(const CellRange& range, double points);
  void setBold(const CellRange& range, bool on);
  // Any single change (the functions above are made of it).
  void applyStyle(const CellRange& range, const StyleChange& change);

  // --- Whole rows (first to last, inclusive)
  void setRowHeight(int firstRow, int lastRow, double points);
  // Every cell of the rows, present or added later, takes the change.
  void applyRowStyle(int firstRow, int lastRow, const StyleChange& change);
  void setRowsShrinkToFit(int firstRow, int lastRow, bool on) {
    applyRowStyle(firstRow, lastRow, StyleChange::shrinkToFit(on));
  }
  void setRowsWrapText(int firstRow, int lastRow, bool on) {
    applyRowStyle(firstRow, lastRow, StyleChange::wrapText(on));
  }

  // --- Columns, widths in characters of the normal font's digits
  // The column's width; 0 for a hidden column.
  double columnWidth(int col) const;
  // Width 0 hides the column (its width is kept for showing it again); any
  // other width shows it with that width.
  void setColumnWidth(int col, double characters);

  // --- Merges
  // Merges the rectangle into one cell (a single cell: nothing happens).
  // Merged areas it overlaps are taken into it. The value of its top-left
  // cell stays; the other cells lose their values and keep their formats.
  void merge(const CellRange& range);
  std::vector<CellRange> merges() const;

  // --- Page header and footer (odd pages, the only ones unless the
  // template says otherwise). `text` uses the header codes (&P page number,
  // && an ampersand); the other sections stay as they are.
  void setHeaderFooter(HeaderFooterPart part, std::string_view text);

  // The XML element of the worksheet, for the page-layout settings of
  // template building (worksheet_page.h). It holds everything of the part
  // but the cells, which the sheet keeps itself and writes when saving.
  pugi::xml_node root() const { return root_; }

  // The worksheet part as saved, made piece by piece while it is written:
  // brings the bookkeeping up to date (the used range, the merged areas)
  // and gives the part's source, valid while the sheet is unchanged.
  std::unique_ptr<PartSource> xmlSource();

 private:
  class XmlWriter;
  // A stretch of texts_.
  struct Text {
    uint32_t at = 0;
    uint32_t length = 0;
  };
  enum class Value : uint8_t {
    None,           // an empty cell: its position and format only
    Number,         // text: the number as written
    String,         // text: the string, escaped
    SpacedString,   // the same, with spaces to keep at an end or a line break
    Template,       // text: the cell's markup from the template after its attributes
  };
  // A cell: its column, its format and its value. 16 bytes: a report's
  // grid and table make hundreds of thousands of them.
  struct Cell {
    int style = 0;
    Text text;
    uint16_t col = 0;
    Value value = Value::None;
    // The template gave the cell attributes that stay with it whatever its
    // value (in templateMarkup_).
    bool keeps : 1 = false;
    // The "s" attribute is written as the template wrote it ("0", "00"):
    // no change of format has touched the cell.
    bool styleAsRead : 1 = false;
  };
  struct Row {
    int number = 0;
    // By column, ascending. A report's rows are filled from column 1 on
    // without gaps, so column c is usually at position c - 1.
    std::vector<Cell> cells;
    // The row's own format ("s" with customFormat), when it has one.
    bool customFormat = false;
    int format = 0;
    bool customHeight = false;
    double height = -1;  // "ht", when it has one
    Text attributes;     // the template's other attributes of the row, as written
    Text tail;           // the template's other children of the row, as written
    size_t position(int col) const;  // of the first cell at or after `col`
    Cell* find(int col);
  };

  void load();
  void loadRow(pugi::xml_node row, int number);
  Row* knownRow(int row) const {
    return row >= 0 && static_cast<size_t>(row) < rowIndex_.size() ? rowIndex_[row] : nullptr;
  }
  Row& rowAt(int row) {
    if (Row* known = knownRow(row)) return *known;
    return addRow(row);
  }
  Row& addRow(int row);
  // The cell, created when missing.
  Cell& cellAt(CellRef cell) {
    if (cell.row < 1 || cell.row > kMaxRows || cell.col < 1 || cell.col > kMaxColumns)
      offSheet(cell);
    Row& row = rowAt(cell.row);
    const size_t guess = static_cast<size_t>(cell.col) - 1;
    if (guess < row.cells.size() && row.cells[guess].col == cell.col) return row.cells[guess];
    return addCell(row, cell.col);
  }
  [[noreturn]] static void offSheet(CellRef cell);
  Cell& addCell(Row& row, int col);
  // Appends to texts_; throws when the sheet's texts outgrow it.
  Text store(std::string_view text);
  std::string_view textOf(Text t) const { return std::string_view(texts_).substr(t.at, t.length); }
  void clearCell(Cell& cell) { cell.value = Value::None; }
  void finish();
  void writeRow(const Row& row, std::string& out) const;
  int defaultStyle(int row, int col) const;
  int columnStyle(int col) const;
  void restyle(Cell& cell, const StyleChange& change);
  pugi::xml_node mergeList();
  void readMerges();
  void addMergeArea(const CellRange& area);
  pugi::xml_node columnElement(int col, bool split);

  pugi::xml_document& doc_;
  pugi::xml_node root_;
  pugi::xml_node sheetData_;
  StyleRegistry& styles_;
  std::map<int, Row> rows_;
  // rows_ by row number, for the lookups of every cell operation.
  std::vector<Row*> rowIndex_;
  // The cells' values and the template's row markup, one after another.
  std::string texts_;
  // What the template wrote of its cells that the store does not hold, by
  // (row, column): the "s" attribute as written, the attributes the cell
  // keeps whatever its value.
  struct TemplateMarkup {
    std::string style;
    std::string attributes;
  };
  std::map<std::pair<int, int>, TemplateMarkup> templateMarkup_;
  // The merged areas, read from the template at the first merge: by
  // number, in the order they were made, and for each column the areas
  // over it by first row (merged areas never overlap).
  std::map<uint64_t, CellRange> mergeAreas_;
  std::vector<std::map<int, uint64_t>> mergesByColumn_;
  uint64_t nextMerge_ = 0;
  bool mergesRead_ = false;
  // The formats of the columns by column, read from <cols> once: every new
  // cell takes its column's. Cleared whenever <cols> changes.
  mutable std::vector<int> columnStyles_;
};

// Every cell edge of the rectangle thin: inside horizontal, inside vertical,
// left, right, top and bottom, in this order.
void thinGrid(Worksheet& sheet, const CellRange& range);

// The worksheet element's children in schema order.
extern const std::initializer_list<const char*> kWorksheetOrder;

}  // namespace office
