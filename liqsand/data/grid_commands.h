#pragma once
// The grid's rows for the calculation ML(1) "计算并存盘", and its results
// shown back in the grid.

#include "liqsand/data/liquefaction_point_record.h"
#include "liqsand/data/point_grid.h"

namespace liqsand {

// The grid's data rows top down, fields 0 to 12 as shown.
LiquefactionTable gridPointRows(const PointGrid& grid);
// Writes fields 8 to 11 of each point into grid columns 9 to 12 of its row;
// no other cell.
void showCalculatedFields(PointGrid& grid, const LiquefactionTable& points);

}  // namespace liqsand
