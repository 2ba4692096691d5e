#pragma once
// Whether the liquefaction grid shows each of its texts whole: one
// measurement a cell, for checks. Header-only: the support library itself
// does not use the toolkit.

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <string>

#include "liqsand/data/grid_look.h"
#include "liqsand/data/point_grid.h"

namespace testsupport {

// Room for a text in a header section `columnPixels` wide: the grid style's
// header margin off each side.
inline int headerTextRoom(int columnPixels) { return columnPixels - 2 * liqsand::kGridHeaderMargin; }

// Whether every text of the grid fits its cell in the view's font and
// widths; column 0 and the top rows stand in headers.
inline bool gridTextsFit(const QTableView* view, const liqsand::PointGrid& grid) {
  const QFontMetrics metrics(view->font());
  for (int c = 0; c < liqsand::kGridCols; ++c) {
    const int width = c == 0 ? view->verticalHeader()->width() : view->columnWidth(c - liqsand::kGridFixedCols);
    for (int r = 0; r < liqsand::kGridRows; ++r) {
      const std::string& text = grid.text(r, c);
      if (text.empty()) continue;
      const bool header = c == 0 || r < liqsand::kGridFixedRows;
      const int room = header ? headerTextRoom(width) : liqsand::cellTextRoom(width);
      if (metrics.horizontalAdvance(QString::fromStdString(text)) > room) return false;
    }
  }
  return true;
}

}  // namespace testsupport
