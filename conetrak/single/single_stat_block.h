#pragma once
// The nine rows a layer gets in the single-bridge table: each statistic of
// ps with the bearing capacity and moduli the catalogue derives from it.
//
// Columns: 1 layer code and 14 soil-code name (first row only), 2 label,
// 3 statistic, 4 to 8 f0 (TJ21-77, railway, other, city table, user
// formula), 10 to 12 Es (TJ21-77, railway, user formula). Columns 9, 13
// and 15 stay empty.

#include <string>

#include "common/layer_statistics.h"
#include "common/stat_row_block.h"
#include "conetrak/single/bearing_catalogue.h"
#include "conetrak/single/soil_codes.h"
#include "conetrak/single/user_formulas.h"

namespace conetrak {

// A layer with statistics (stats.count >= 1) as it enters its block.
struct SingleBridgeLayer {
  std::string code;
  common::LayerStatisticsResult stats;
  LayerSoilCode soil;
  LayerFormulaCodes formulaCodes;
};

// Appends the layer's nine rows to the table; gives the first row's number
// (the last is 8 further). The standard value and the mean minus the
// deviation are shown from six values on; a row whose statistic is not
// above 0 shows its label only. Throws the ProgramError of a user formula
// without a finite value.
int addSingleBridgeBlock(common::StatTable& table, const SingleBridgeLayer& layer,
                         const CptBearingCatalogue& catalogue);

// Appends a layer's nine rows, in this table or the double-bridge one: the
// layer code (column 1) and the soil-code name (column `soilNameColumn`) on
// the first, each row's label in column 2; `fill(row, line)` writes the rest
// of each row. Gives the first row's number.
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
