#include "single_stat_block.h"

namespace conetrak {

namespace {

using common::StatRow;

enum Column {
  kLayer = 1,
  kLabel = 2,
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

// Rows that need this many values before their statistic means anything.
constexpr int kMinCountForStandard = 6;

double statistic(StatRow row, const common::LayerStatisticsResult& s, double standardValue) {
  switch (row) {
    case StatRow::Min:
      return s.min;
    case StatRow::Max:
      return s.max;
    case StatRow::Count:
      return s.count;
    case StatRow::Mean:
      return s.mean;
    case StatRow::StdDev:
      return s.stdDev;
    case StatRow::Cv:
      return s.cv;
    case StatRow::StandardValue:
      return standardValue;
    case StatRow::MeanMinusStdDev:
      return s.mean - s.stdDev;
    case StatRow::MinAvg:
      return s.minAvg;
  }
  return 0;
}

// Whether the row shows its statistic (and its methods).
bool shown(StatRow row, double value, int count) {
  switch (row) {
    case StatRow::Count:
    case StatRow::StdDev:
    case StatRow::Cv:
      return true;
    case StatRow::StandardValue:
    case StatRow::MeanMinusStdDev:
      return value > 0 && count >= kMinCountForStandard;
    default:
      return value > 0;
  }
}

const char* statisticPattern(StatRow row) {
  if (row == StatRow::StdDev) return "####0.00";
  if (row == StatRow::Cv) return "#0.00";
  return "####0";
}

// The extreme rows print small moduli without the leading zero (".85").
const char* modulusPattern(StatRow row) {
  return row == StatRow::Min || row == StatRow::MinAvg ? "##.00" : "#0.00";
}

}  // namespace

int addSingleBridgeBlock(common::StatTable& table, const SingleBridgeLayer& layer,
                         const CptBearingCatalogue& catalogue) {
  using common::BlankZeroCell;
  const common::LayerStatisticsResult& s = layer.stats;
  const double standardValue = common::StandardValue(s.mean, s.cv, s.count);
  int first = 0;
  for (const common::StatRowLayout& line : common::kStatRowBlock) {
    const int r = table.addRow();
    if (first == 0) {
      first = r;
      table.set(r, kLayer, layer.code);
      table.set(r, kSoilCodeName, layer.soil.name);
    }
    table.set(r, kLabel, line.label);
    const double value = statistic(line.row, s, standardValue);
    if (!shown(line.row, value, s.count)) continue;
    table.set(r, kStatistic, BlankZeroCell(value, statisticPattern(line.row)));
    if (!line.methods) continue;
    const CatalogueResults m = catalogue.evaluate(layer.soil.code, value, layer.formulaCodes);
    table.set(r, kBearingTJ, BlankZeroCell(m.bearingTJ, "####0"));
    table.set(r, kBearingRailway, BlankZeroCell(m.bearingRailway, "####0"));
    table.set(r, kBearingOther, BlankZeroCell(m.bearingOther, "####0"));
    table.set(r, kBearingCityTable, BlankZeroCell(m.bearingCityTable, m.cityTablePattern));
    table.set(r, kBearingRegional, BlankZeroCell(m.bearingRegional, "####0"));
    table.set(r, kModulusTJ, BlankZeroCell(m.modulusTJ, modulusPattern(line.row)));
    table.set(r, kModulusRailway, BlankZeroCell(m.modulusRailway, modulusPattern(line.row)));
    table.set(r, kModulusRegional, BlankZeroCell(m.modulusRegional, "#0.00"));
  }
  return first;
}

}  // namespace conetrak
