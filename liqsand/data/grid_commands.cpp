/*
 * Copies the calculated fields of each point into that point's grid row after the calculation.
 */
#include "grid_commands.h"

#include <algorithm>

namespace liqsand {

void showCalculatedFields(PointGrid& grid, const LiquefactionTable& points) {
  // Points past the grid's capacity get no row.
  const int count = std::min(static_cast<int>(points.size()), kPointCapacity);
  for (int i = 0; i < count; ++i)
    for (int k = kCriticalBlowCount; k <= kHoleIndex; ++k)
      grid.setText(i + kGridFixedRows, k + kGridFixedCols, points[i][k]);
}

}  // namespace liqsand
