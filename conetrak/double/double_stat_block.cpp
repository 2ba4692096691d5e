#include "double_stat_block.h"

#include <limits>

#include "common/layer_statistics.h"
#include "conetrak/double/double_soil_codes.h"
#include "conetrak/single/single_stat_block.h"

namespace conetrak {

namespace {

enum Column {
  kQc = 3,
  kFs = 4,
  kBearingTJ = 5,
  kBearingRailway = 6,
  kBearingOther = 7,
  kFsOneDecimal = 8,
  kBearingRegional = 9,
  kModulusTJ = 11,
  kModulusRailway = 12,
  kModulusRegional = 13,
  kSoilCodeName = 15,
};

// The count of a results line as the standard value takes it: the files hold
// whole counts; a fraction (a file from elsewhere) enters with its whole part.
int wholeCount(double count) {
  if (count >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(count);
}

}  // namespace

common::StatRowValues doubleBridgeRowValues(const common::LayerStatsRecord& q) {
  common::StatRowValues d{q.min, q.max, q.count, q.mean, q.cv * q.mean, q.cv, 0, 0, q.minAvg};
  if (q.count >= common::kMinCountForStandard) {
    d.standardValue = common::StandardValue(q.mean, q.cv, wholeCount(q.count));
    if (d.standardValue < 0) d.standardValue = 0;
    d.meanMinusStdDev = q.mean - d.stdDev;
    if (d.meanMinusStdDev < 0) d.meanMinusStdDev = 0;
  }
  return d;
}

int addDoubleBridgeBlock(common::StatTable& table, const DoubleBridgeLayer& layer,
                         const CptBearingCatalogue& catalogue) {
  using common::BlankZeroCell;
  const common::StatRowValues qcValues = doubleBridgeRowValues(layer.qc);
  const common::StatRowValues fsValues = doubleBridgeRowValues(layer.fs);
  return addLayerStatRows(
      table, layer.code, layer.soil.name, kSoilCodeName, [&](int r, const common::StatRowLayout& line) {
        const double qc = qcValues.of(line.row);
        const double fs = fsValues.of(line.row);
        // The fs count never hides the qc figures: the fs cells of the rows
        // that ask for six values are empty by their own rule then.
        if (!common::statRowShown(line.row, qc, layer.qc.count)) return;
        table.set(r, kQc, BlankZeroCell(qc, common::statRowPattern(line.row)));
        table.set(r, kFs, BlankZeroCell(fs, common::statRowPattern(line.row)));
        if (!line.methods) return;
        table.set(r, kFsOneDecimal, BlankZeroCell(fs, "###0.0"));
        const CatalogueResults m = doubleBridgeMethods(catalogue, layer.soil.code, qc, layer.formulaCodes);
        table.set(r, kBearingTJ, BlankZeroCell(m.bearingTJ, "####0"));
        table.set(r, kBearingRailway, BlankZeroCell(m.bearingRailway, "####0"));
        table.set(r, kBearingOther, BlankZeroCell(m.bearingOther, "####0"));
        table.set(r, kBearingRegional, BlankZeroCell(m.bearingRegional, "####0"));
        table.set(r, kModulusTJ, BlankZeroCell(m.modulusTJ, "#0.00"));
        table.set(r, kModulusRailway, BlankZeroCell(m.modulusRailway, "#0.00"));
        table.set(r, kModulusRegional, BlankZeroCell(m.modulusRegional, "#0.00"));
      });
}

}  // namespace conetrak
