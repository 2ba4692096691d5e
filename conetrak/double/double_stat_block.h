#pragma once
// The nine rows a layer gets in the double-bridge table: each statistic of
// qc and of fs, with the bearing capacity and moduli the catalogue derives
// from ps = 1.1 qc (fs is shown and enters no method).
//
// Columns: 1 layer code and 15 soil-code name (first row only), 2 label,
// 3 qc, 4 fs, 5 to 7 f0 (TJ21-77, railway, other), 8 fs again with one
// decimal, 9 f0 by user formula, 11 to 13 Es (TJ21-77, railway, user
// formula). Columns 10, 14 and 16 stay empty.

#include <string>

#include "common/layer_stats_record.h"
#include "common/stat_row_block.h"
#include "conetrak/single/bearing_catalogue.h"
#include "conetrak/single/soil_codes.h"
#include "conetrak/single/user_formulas.h"

namespace conetrak {

// The rows' figures of a line of SQTJJG: its own, and what the table derives
// from them (the line's standard value is not used): the deviation
// cv × mean, and from six values on the standard value and the mean minus
// the deviation (0 below six values; a negative result is 0).
common::StatRowValues doubleBridgeRowValues(const common::LayerStatsRecord& q);

// A layer of SQTJJG as it enters its block.
struct DoubleBridgeLayer {
  std::string code;
  common::LayerStatsRecord qc;  // its two lines
  common::LayerStatsRecord fs;
  LayerSoilCode soil;  // in the double-bridge list
  LayerFormulaCodes formulaCodes;
};

// Appends the layer's nine rows to the table; gives the first row's number
// (the last is 8 further). A layer without qc values (count 0) is the
// caller's to leave out. A row whose qc statistic is not above 0 (for the
// standard value and the mean minus the deviation: or that has fewer than
// six qc values) shows its label only, its fs cells too. Throws the
// ProgramError of a user formula without a finite value.
int addDoubleBridgeBlock(common::StatTable& table, const DoubleBridgeLayer& layer,
                         const CptBearingCatalogue& catalogue);

}  // namespace conetrak
