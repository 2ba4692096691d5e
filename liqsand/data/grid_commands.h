#pragma once
// "计算并存盘" (ML(1)) and "自动生成标贯液化数据" (ZDSC) on the grid window.

#include "liqsand/data/liquefaction_point_record.h"
#include "liqsand/data/point_grid.h"

namespace liqsand {

class Form4;

// Attaches both commands to the window: ML(1) runs SptLiquefactionCheck on
// the grid's rows and shows fields 8 to 11 in the grid before the save;
// ZDSC runs SptDataGenerator, whose reload empties the grid's data rows and
// loads the window again, once the new point file has been written.
void attachCalculationCommands(Form4& window);

// The grid's data rows top down, fields 0 to 12 as shown.
LiquefactionTable gridPointRows(const PointGrid& grid);
// Writes fields 8 to 11 of each point into grid columns 9 to 12 of its row;
// no other cell.
void showCalculatedFields(PointGrid& grid, const LiquefactionTable& points);

}  // namespace liqsand
