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
#include <string>
#include <string_view>
#include <vector>

#include "office/cell_address.h"
#include "office/header_footer.h"
#include "office/style_change.h"

namespace office {

class StyleRegistry;

// The edges of a rectangle that a border call names.
enum class BorderEdge { InsideHorizontal, InsideVertical, Left, Right, Top, Bottom };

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
  // Left, right, top and bottom edges of the rectangle.
  void borderAround(const CellRange& range, BorderWeight weight);

  // --- Cell formats over a rectangle
  void setHorizontalAlignment(const CellRange& range, HorizontalAlignment a);
  void setVerticalAlignment(const CellRange& range, VerticalAlignment a);
  void setFontName(const CellRange& range, const std::string& name);
  void setFontSize(const CellRange& range, double points);
  void setBold(const CellRange& range, bool on);
  void setShrinkToFit(const CellRange& range, bool on);
  void setWrapText(const CellRange& range, bool on);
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
  // template building (worksheet_page.h).
  pugi::xml_node root() const { return root_; }

  // The worksheet part as saved: brings the bookkeeping up to date (the
  // used range, row spans) and writes the document. The workbook calls it
  // when saving.
  std::string toXml();

 private:
  // A cell and its format. The format's index is kept here while the
  // operations change it and written to the cell's "s" attribute before
  // saving, so that the many changes of a cell cost no XML work. A cell
  // made here that holds nothing or a number has no element at all: a
  // report's grid and table make tens of thousands of them, and their text
  // is written straight into the saved part.
  struct Cell {
    pugi::xml_node node;  // none for a new cell without a text value
    int col = 0;
    int style = 0;
    bool canonical = true;  // the attribute says `style` as a change writes it
    bool changed = false;   // `style` is still to be written
    // The number of a cell without element: numbers_[numberAt, +numberLength).
    uint32_t numberLength = 0;
    uint32_t numberAt = 0;
  };
  struct Row {
    pugi::xml_node node;
    int number = 0;
    // By column, ascending. A report's rows are filled from column 1 on
    // without gaps, so column c is usually at position c - 1.
    std::vector<Cell> cells;
    // The row's own format ("s" with customFormat), when it has one.
    bool customFormat = false;
    int format = 0;
    size_t position(int col) const;  // of the first cell at or after `col`
    Cell* find(int col);
  };

  void load();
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
  // The cell with its element, made when missing.
  Cell& cellWithNode(CellRef cell);
  void addNode(Row& row, Cell& cell);
  void clearCell(Cell& cell);
  void finish();
  int defaultStyle(int row, int col) const;
  int columnStyle(int col) const;
  void restyle(Cell& cell, const StyleChange& change);
  void writeStyle(Cell& cell);
  void clearValue(pugi::xml_node cell);
  pugi::xml_node mergeList();
  pugi::xml_node colsElement();
  pugi::xml_node columnElement(int col, bool split);

  pugi::xml_document& doc_;
  pugi::xml_node root_;
  pugi::xml_node sheetData_;
  StyleRegistry& styles_;
  std::map<int, Row> rows_;
  // The merged areas with their elements, read at the first merge.
  std::vector<std::pair<CellRange, pugi::xml_node>> mergeAreas_;
  bool mergesRead_ = false;
  // The numbers of the cells without element, one after another.
  std::string numbers_;
  // The part holds a character data section: the cells without element are
  // then given elements before saving (see toXml).
  bool hasCdata_ = false;
  // rows_ by row number, for the lookups of every cell operation.
  std::vector<Row*> rowIndex_;
  // The formats of the columns by column, read from <cols> once: every new
  // cell takes its column's. Cleared whenever <cols> changes.
  mutable std::vector<int> columnStyles_;
};

// The worksheet element's children in schema order.
extern const std::initializer_list<const char*> kWorksheetOrder;

}  // namespace office
