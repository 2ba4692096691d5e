#include "grid_commands.h"

#include <algorithm>

#include "liqsand/data/form4.h"
#include "liqsand/data/point_collection.h"
#include "liqsand/data/spt_liquefaction_check.h"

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

void attachCalculationCommands(Form4& window) {
  window.setCommand(Form4::kCalculateAndSave, [&window] {
    SptLiquefactionCheck(window.state(), gridPointRows(window.grid()), window.dialogs(),
                         [&window](const LiquefactionTable& points) {
                           showCalculatedFields(window.grid(), points);
                           window.refreshGrid();
                         },
                         // The window asked about the points left out.
                         DroppedPoints::AlreadyAsked);
  });
  window.setCommand(Form4::kCollect, [&window] {
    SptDataGenerator(window.dialogs(), window.state(), [&window] {
      window.grid().clearPoints(1, kPointCapacity);
      window.reload();
    });
  });
}

}  // namespace liqsand
