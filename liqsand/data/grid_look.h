#pragma once
// The point grid's look: the column widths are the form's own, so the font
// is sized to the texts. Cells and headers keep a narrow margin, and the
// grid's font is the largest (up to the window's) at which the widest text
// of every column fits it: the point numbers, the header lines and the
// data cells. Only a column whose text fits in no legible font is widened
// to it.

#include <QFont>
#include <vector>

#include "liqsand/data/point_grid.h"

class QTableView;

namespace liqsand {

// A header's text keeps this many pixels from each side of its frame.
inline constexpr int kGridHeaderMargin = 2;

// Narrow cell and header margins for the grid view and its headers.
void installGridStyle(QTableView* view);

// Room for a text, in pixels, in a data cell of the given width (the
// style's margins and the grid line taken off).
int cellTextRoom(int columnPixels);

// Sets the view's font for the grid's texts, from `base` down, its column
// widths (the form's, or wider where no legible font fits), its row height
// and its header height. Returns the columns that had to be widened.
std::vector<int> fitGridFont(QTableView* view, const PointGrid& grid, const QFont& base);

// Whether a data cell's text fits it.
bool cellTextFits(const QTableView* view, GridCell cell, const std::string& text);

}  // namespace liqsand
