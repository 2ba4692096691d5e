#pragma once
// "计算并存盘": the liquefaction calculation over the grid's rows, the
// results kept in the point table and the table saved.

#include <functional>

#include "liqsand/data/liquefaction_point_record.h"
#include "liqsand/data/liquefaction_state.h"
#include "ui/dialogs.h"

namespace liqsand {

// `gridRows` are the grid's rows top down as the window copied them, maybe
// the state's own table (fields 13 and 14 are ignored). The points are the
// rows before the first whose hole, layer and start depth are all empty; a
// grid with no such row among its first kPointCapacity rows gives that many
// points. With no point nothing changes and false is returned. Otherwise:
// - MaxDepth is set again from MaxDepthText (ProgramError 6 beyond 16
//   bits), and the points (with fields 13 and 14 of the table rows they
//   replace) become the point table;
// - fields 8 to 11 are computed (calculatePoints); WaterDepth becomes the
//   last point's dw, the site's own level (siteWaterDepth) stays;
// - the table is saved (SaveLiquefactionTable) and cut to the points saved.
// `showResults` gets the computed points before the save, for the window to
// write fields 8 to 11 into grid columns 9 to 12. A save that fails returns
// false (the save tells why); the table keeps the results. A calculation
// that overflows (ProgramError 6 from calculatePoints) is told as
// "错误 6：溢出（计算并存盘）" and returns false: nothing is shown, saved or
// kept of it.
bool SptLiquefactionCheck(LiquefactionState& state, const LiquefactionTable& gridRows, ui::Dialogs& dialogs,
                          const std::function<void(const LiquefactionTable&)>& showResults = {});

}  // namespace liqsand
