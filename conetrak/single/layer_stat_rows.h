#pragma once
// The frame the single- and double-bridge tables share for a layer's nine
// rows; each table fills in its own statistic and method columns.

#include <string>

#include "common/stat_row_block.h"

namespace conetrak {

// Appends the layer's nine rows: the layer code (column 1) and the soil-code
// name (column `soilNameColumn`) on the first, each row's label in column 2;
// `fill(row, line)` writes the rest of each row. Gives the first row's number.
template <class Fill>
int addLayerStatRows(common::StatTable& table, const std::string& code, const std::string& soilName,
                     int soilNameColumn, Fill fill) {
  int first = 0;
  for (const common::StatRowLayout& line : common::kStatRowBlock) {
    const int r = table.addRow();
    if (first == 0) {
      first = r;
      table.set(r, 1, code);
      table.set(r, soilNameColumn, soilName);
    }
    table.set(r, 2, line.label);
    fill(r, line);
  }
  return first;
}

}  // namespace conetrak
