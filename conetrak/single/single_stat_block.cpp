/*
 * Builds one layer's nine-row block of the single-bridge table. The layer's statistics become one
 * value per row. addLayerStatRows writes the code, soil name and labels, and the lambda fills in
 * the rest of each row. That is the statistic itself and, on rows whose layout asks for methods,
 * the bearing capacities and moduli the catalogue derives from that same value.
 */
#include "single_stat_block.h"

namespace conetrak {

namespace {

using common::StatRow;

// Column numbers are 1-based table columns; 9, 13 and 15 have no entry, so nothing ever writes
// them.
enum Column {
  kStatistic = 3,
  kBearingTJ = 4,
  kBearingRailway = 5,
  kBearingOther = 6,
  kBearingCityTable = 7,
  kBearingRegional = 8,
  kModulusTJ = 10,
  kModulusRailway = 11,
  kModulusRegional = 12,
  kSoilCodeName = 14,
};

// The extreme rows print small moduli without the leading zero (".85").
const char* modulusPattern(StatRow row) {
  return row == StatRow::Min || row == StatRow::MinAvg ? "##.00" : "#0.00";
}

}  // namespace

int addSingleBridgeBlock(common::StatTable& table, const SingleBridgeLayer& layer,
                         const CptBearingCatalogue& catalogue) {
  using common::BlankZeroCell;
  const common::LayerStatisticsResult& s = layer.stats;
  // The count enters as a double so it can sit beside the other statistics; the standard value is
  // derived here from mean, cv and count.
  const common::StatRowValues values{
      s.min, s.max, static_cast<double>(s.count), s.mean, s.stdDev, s.cv,
      common::StandardValue(s.mean, s.cv, s.count), s.mean - s.stdDev, s.minAvg};
  return addLayerStatRows(
      table, layer.code, layer.soil.name, kSoilCodeName, [&](int r, const common::StatRowLayout& line) {
        const double value = values.of(line.row);
        // A hidden row returns before any cell is set, so columns 3 to 12 stay empty and only its
        // label shows.
        if (!common::statRowShown(line.row, value, values.count)) return;
        table.set(r, kStatistic, BlankZeroCell(value, common::statRowPattern(line.row)));
        if (!line.methods) return;
        // The catalogue runs once per row with that row's own value, so the mean row's f0 comes
        // from the mean ps and the minimum row's from the minimum.
        const CatalogueResults m = catalogue.evaluate(layer.soil.code, value, layer.formulaCodes);
        table.set(r, kBearingTJ, BlankZeroCell(m.bearingTJ, "####0"));
        table.set(r, kBearingRailway, BlankZeroCell(m.bearingRailway, "####0"));
        table.set(r, kBearingOther, BlankZeroCell(m.bearingOther, "####0"));
        table.set(r, kBearingCityTable, BlankZeroCell(m.bearingCityTable, m.cityTablePattern));
        table.set(r, kBearingRegional, BlankZeroCell(m.bearingRegional, "####0"));
        table.set(r, kModulusTJ, BlankZeroCell(m.modulusTJ, modulusPattern(line.row)));
        table.set(r, kModulusRailway, BlankZeroCell(m.modulusRailway, modulusPattern(line.row)));
        // The regional modulus keeps "#0.00" on every row, unlike the TJ and railway moduli.
        table.set(r, kModulusRegional, BlankZeroCell(m.modulusRegional, "#0.00"));
      });
}

}  // namespace conetrak
