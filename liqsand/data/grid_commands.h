#pragma once
// The results of the calculation ML(1) "计算并存盘" shown back in the grid.

#include "liqsand/data/liquefaction_point_record.h"
#include "liqsand/data/point_grid.h"

namespace liqsand {

// Writes fields 8 to 11 of each point into grid columns 9 to 12 of its row;
// no other cell.
void showCalculatedFields(PointGrid& grid, const LiquefactionTable& points);

}  // namespace liqsand
