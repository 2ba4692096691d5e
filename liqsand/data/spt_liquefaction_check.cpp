#include "spt_liquefaction_check.h"

#include <algorithm>

#include "liqsand/data/point_file.h"
#include "liqsand/data/spt_calculation.h"

namespace liqsand {

int calculationPointCount(const LiquefactionTable& gridRows) {
  const int rows = std::min(static_cast<int>(gridRows.size()), kPointCapacity);
  for (int r = 0; r < rows; ++r) {
    const LiquefactionPointRecord& p = gridRows[r];
    if (p[kHoleCode].empty() && p[kLayerCode].empty() && p[kTestDepth].empty()) return r;
  }
  return rows;
}

bool SptLiquefactionCheck(LiquefactionState& state, const LiquefactionTable& gridRows, ui::Dialogs& dialogs,
                          const std::function<void(const LiquefactionTable&)>& showResults) {
  state.maxDepth = MaxDepth(state.maxDepthText);
  const int count = calculationPointCount(gridRows);
  if (count < 1) return false;

  LiquefactionTable points(gridRows.begin(), gridRows.begin() + count);
  for (int r = 0; r < count && r < state.pointCount(); ++r) {
    points[r][kUnused13] = state.table[r][kUnused13];
    points[r][kUnused14] = state.table[r][kUnused14];
  }
  const CalculationParams params{state.referenceBlowCountValue(), state.seismicIntensity, state.maxDepth};
  state.waterDepth = calculatePoints(points, params);
  state.table = std::move(points);
  if (showResults) showResults(state.table);
  return SaveLiquefactionTable(dialogs, state);
}

}  // namespace liqsand
