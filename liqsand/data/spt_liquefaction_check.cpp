/*
 * Runs the grid window's calculate-and-save. It refreshes the whole-metre maximum depth and copies
 * the grid's leading rows into a fresh point list. It then computes their results, and only after
 * that succeeds does it replace the state's table, show the results and save. Because the
 * calculation works on a copy, the table stays unchanged when it throws.
 */
#include "spt_liquefaction_check.h"

#include "common/errors.h"
#include "liqsand/data/point_save.h"
#include "liqsand/data/site_parameters.h"
#include "liqsand/data/spt_calculation.h"

namespace liqsand {

bool SptLiquefactionCheck(LiquefactionState& state, const LiquefactionTable& gridRows, ui::Dialogs& dialogs,
                          const std::function<void(const LiquefactionTable&)>& showResults) {
  // This runs before the empty check, so an out-of-range depth throws even when there are no
  // points.
  state.maxDepth = MaxDepth(state.maxDepthText);
  LiquefactionTable points;
  for (const LiquefactionPointRecord& p : gridRows) {
    if (points.size() == static_cast<size_t>(kPointCapacity)) break;
    if (p[kHoleCode].empty() && p[kLayerCode].empty() && p[kTestDepth].empty()) break;
    points.push_back(p);
  }
  if (points.empty()) return false;

  // Fields 13 and 14 come from the old table's row at the same index, not from gridRows; rows past
  // the old table's end keep the grid's values.
  for (size_t r = 0; r < points.size() && r < state.table.size(); ++r) {
    points[r][kUnused13] = state.table[r][kUnused13];
    points[r][kUnused14] = state.table[r][kUnused14];
  }
  const CalculationParams params{state.referenceBlowCountValue(), state.seismicIntensity, state.maxDepth};
  // A value beyond the double range (an overflow) stops the calculation:
  // nothing of it is shown or saved, and the table stays as it was.
  try {
    // Only the last point's dw reaches waterDepth; siteWaterDepth is not changed here.
    state.waterDepth = calculatePoints(points, params);
  } catch (const common::ProgramError& e) {
    dialogs.message(common::errorText(e.number(), "计算并存盘"));
    return false;
  }
  state.table = std::move(points);
  if (showResults) showResults(state.table);
  return SaveLiquefactionTable(dialogs, state);
}

}  // namespace liqsand
