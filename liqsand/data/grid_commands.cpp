#include "grid_commands.h"

#include <algorithm>

namespace liqsand {

LiquefactionTable gridPointRows(const PointGrid& grid) {
  LiquefactionTable rows(kPointCapacity);
  for (int i = 0; i < kPointCapacity; ++i)
    for (int k = 0; k < kGridFields; ++k) rows[i][k] = grid.text(i + kGridFixedRows, k + kGridFixedCols);
  return rows;
}

void showCalculatedFields(PointGrid& grid, const LiquefactionTable& points) {
  const int count = std::min(static_cast<int>(points.size()), kPointCapacity);
  for (int i = 0; i < count; ++i)
    for (int k = kCriticalBlowCount; k <= kHoleIndex; ++k)
      grid.setText(i + kGridFixedRows, k + kGridFixedCols, points[i][k]);
}

}  // namespace liqsand
