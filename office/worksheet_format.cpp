// The worksheet's formats: borders, alignment, fonts and the row settings.
#include <algorithm>
#include <vector>

#include "common/errors.h"
#include "office/style_registry.h"
#include "office/worksheet.h"

namespace office {

void Worksheet::setBorder(const CellRange& range, BorderEdge edge, BorderWeight weight) {
  const CellRange& g = range;
  auto line = [&](BorderSide side) { return StyleChange::border(side, weight); };
  // An outer edge is also set on the facing side of the cell beyond it, so
  // that every viewer draws one line - but only on a cell that is there: a
  // border alone would make an empty cell part of the printed area.
  auto facing = [&](CellRef cell, const StyleChange& change) {
    if (Row* row = knownRow(cell.row))
      if (Cell* c = row->find(cell.col)) restyle(*c, change);
  };
  switch (edge) {
    case BorderEdge::InsideHorizontal: {
      const StyleChange bottom = line(BorderSide::Bottom), top = line(BorderSide::Top);
      for (int r = g.firstRow; r < g.lastRow; ++r)
        for (int c = g.firstCol; c <= g.lastCol; ++c) {
          restyle(cellAt({r, c}), bottom);
          restyle(cellAt({r + 1, c}), top);
        }
      break;
    }
    case BorderEdge::InsideVertical: {
      const StyleChange right = line(BorderSide::Right), left = line(BorderSide::Left);
      for (int r = g.firstRow; r <= g.lastRow; ++r)
        for (int c = g.firstCol; c < g.lastCol; ++c) {
          restyle(cellAt({r, c}), right);
          restyle(cellAt({r, c + 1}), left);
        }
      break;
    }
    case BorderEdge::Left: {
      const StyleChange left = line(BorderSide::Left), right = line(BorderSide::Right);
      for (int r = g.firstRow; r <= g.lastRow; ++r) {
        restyle(cellAt({r, g.firstCol}), left);
        if (g.firstCol > 1) facing({r, g.firstCol - 1}, right);
      }
      break;
    }
    case BorderEdge::Right: {
      const StyleChange right = line(BorderSide::Right), left = line(BorderSide::Left);
      for (int r = g.firstRow; r <= g.lastRow; ++r) {
        restyle(cellAt({r, g.lastCol}), right);
        if (g.lastCol < kMaxColumns) facing({r, g.lastCol + 1}, left);
      }
      break;
    }
    case BorderEdge::Top: {
      const StyleChange top = line(BorderSide::Top), bottom = line(BorderSide::Bottom);
      for (int c = g.firstCol; c <= g.lastCol; ++c) {
        restyle(cellAt({g.firstRow, c}), top);
        if (g.firstRow > 1) facing({g.firstRow - 1, c}, bottom);
      }
      break;
    }
    case BorderEdge::Bottom: {
      const StyleChange bottom = line(BorderSide::Bottom), top = line(BorderSide::Top);
      for (int c = g.firstCol; c <= g.lastCol; ++c) {
        restyle(cellAt({g.lastRow, c}), bottom);
        if (g.lastRow < kMaxRows) facing({g.lastRow + 1, c}, top);
      }
      break;
    }
  }
}

void thinGrid(Worksheet& sheet, const CellRange& range) {
  for (BorderEdge edge : {BorderEdge::InsideHorizontal, BorderEdge::InsideVertical,
                          BorderEdge::Left, BorderEdge::Right, BorderEdge::Top, BorderEdge::Bottom})
    sheet.setBorder(range, edge, BorderWeight::Thin);
}

namespace {
// A rectangle off the sheet fails before any cell changes.
void checkRange(const CellRange& r) {
  if (r.firstRow < 1 || r.lastRow > kMaxRows || r.firstCol < 1 || r.lastCol > kMaxColumns)
    throw common::ProgramError(common::err::SpreadsheetFailure, rangeName(r));
}
}  // namespace

void Worksheet::applyStyle(const CellRange& range, const StyleChange& change) {
  checkRange(range);
  for (int r = range.firstRow; r <= range.lastRow; ++r)
    for (int c = range.firstCol; c <= range.lastCol; ++c) restyle(cellAt({r, c}), change);
}

void Worksheet::setHorizontalAlignment(const CellRange& range, HorizontalAlignment a) {
  applyStyle(range, StyleChange::horizontalAlignment(a));
}
void Worksheet::setVerticalAlignment(const CellRange& range, VerticalAlignment a) {
  applyStyle(range, StyleChange::verticalAlignment(a));
}
void Worksheet::setFontName(const CellRange& range, const std::string& name) {
  applyStyle(range, StyleChange::fontName(name));
}
void Worksheet::setFontSize(const CellRange& range, double points) {
  applyStyle(range, StyleChange::fontSize(points));
}
void Worksheet::setBold(const CellRange& range, bool on) {
  applyStyle(range, StyleChange::bold(on));
}

namespace {
void checkRows(int firstRow, int lastRow) {
  if (firstRow < 1 || lastRow > kMaxRows || firstRow > lastRow)
    throw common::ProgramError(common::err::SpreadsheetFailure,
                               std::to_string(firstRow) + ":" + std::to_string(lastRow));
}
}  // namespace

void Worksheet::setRowHeight(int firstRow, int lastRow, double points) {
  checkRows(firstRow, lastRow);
  if (points < 0 || points > 409.5)
    throw common::ProgramError(common::err::SpreadsheetFailure, "row height");
  for (int r = firstRow; r <= lastRow; ++r) {
    Row& row = rowAt(r);
    row.height = points;
    row.customHeight = true;
  }
}

void Worksheet::applyRowStyle(int firstRow, int lastRow, const StyleChange& change) {
  checkRows(firstRow, lastRow);
  // Columns with a format of their own, within the columns in use: their
  // cells are written out first, so that they keep the column's format
  // under the row's (a spreadsheet program does the same).
  int lastUsedCol = 0;
  for (auto& [r, row] : rows_)
    if (!row.cells.empty()) lastUsedCol = std::max<int>(lastUsedCol, row.cells.back().col);
  std::vector<int> styledCols;
  for (int c = 1; c <= lastUsedCol; ++c)
    if (columnStyle(c) != 0) styledCols.push_back(c);
  for (int r = firstRow; r <= lastRow; ++r) {
    Row& row = rowAt(r);
    if (!row.customFormat)
      for (int c : styledCols) cellAt({r, c});
    // The row's own format serves the cells that are not written yet.
    row.format = styles_.derive(row.format, change);
    row.customFormat = true;
    for (Cell& cell : row.cells) restyle(cell, change);
  }
}

}  // namespace office
