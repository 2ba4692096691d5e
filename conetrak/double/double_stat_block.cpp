#include "double_stat_block.h"

#include <limits>

#include "common/layer_statistics.h"
#include "conetrak/double/double_soil_codes.h"

namespace conetrak {

namespace {

using common::StatRow;

enum Column {
  kLayer = 1,
  kLabel = 2,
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

// Rows that need this many values before their statistic means anything.
constexpr double kMinCountForStandard = 6;

// The count of a results line as the standard value takes it: the files hold
// whole counts; a fraction (a file from elsewhere) enters with its whole part.
int wholeCount(double count) {
  if (count >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(count);
}

double statistic(StatRow row, const QuantityStatistics& q, const DerivedStatistics& d) {
  switch (row) {
    case StatRow::Min:
      return q.min;
    case StatRow::Max:
      return q.max;
    case StatRow::Count:
      return q.count;
    case StatRow::Mean:
      return q.mean;
    case StatRow::StdDev:
      return d.stdDev;
    case StatRow::Cv:
      return q.cv;
    case StatRow::StandardValue:
      return d.standardValue;
    case StatRow::MeanMinusStdDev:
      return d.meanMinusStdDev;
    case StatRow::MinAvg:
      return q.minAvg;
  }
  return 0;
}

// Whether the row shows its values (and its methods), by its qc value. The
// standard value and the mean minus the deviation ask for six qc values
// (their qc value is 0 below that anyway); the fs count never hides the qc
// figures: the fs cells of these rows are empty by their own rule then.
bool shown(StatRow row, double qcValue, double qcCount) {
  switch (row) {
    case StatRow::Count:
    case StatRow::StdDev:
    case StatRow::Cv:
      return true;
    case StatRow::StandardValue:
    case StatRow::MeanMinusStdDev:
      return qcValue > 0 && qcCount >= kMinCountForStandard;
    default:
      return qcValue > 0;
  }
}

// The pattern of the qc and fs columns of a row.
const char* valuePattern(StatRow row) {
  if (row == StatRow::StdDev) return "####0.00";
  if (row == StatRow::Cv) return "#0.00";
  return "####0";
}

}  // namespace

DerivedStatistics deriveStatistics(const QuantityStatistics& q) {
  DerivedStatistics d;
  d.stdDev = q.cv * q.mean;
  if (q.count >= kMinCountForStandard) {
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
  const DerivedStatistics qcDerived = deriveStatistics(layer.qc);
  const DerivedStatistics fsDerived = deriveStatistics(layer.fs);
  int first = 0;
  for (const common::StatRowLayout& line : common::kStatRowBlock) {
    const int r = table.addRow();
    if (first == 0) {
      first = r;
      table.set(r, kLayer, layer.code);
      table.set(r, kSoilCodeName, layer.soil.name);
    }
    table.set(r, kLabel, line.label);
    const double qc = statistic(line.row, layer.qc, qcDerived);
    const double fs = statistic(line.row, layer.fs, fsDerived);
    if (!shown(line.row, qc, layer.qc.count)) continue;
    table.set(r, kQc, BlankZeroCell(qc, valuePattern(line.row)));
    table.set(r, kFs, BlankZeroCell(fs, valuePattern(line.row)));
    if (!line.methods) continue;
    table.set(r, kFsOneDecimal, BlankZeroCell(fs, "###0.0"));
    const CatalogueResults m =
        doubleBridgeMethods(catalogue, layer.soil.code, qc, layer.formulaCodes);
    table.set(r, kBearingTJ, BlankZeroCell(m.bearingTJ, "####0"));
    table.set(r, kBearingRailway, BlankZeroCell(m.bearingRailway, "####0"));
    table.set(r, kBearingOther, BlankZeroCell(m.bearingOther, "####0"));
    table.set(r, kBearingRegional, BlankZeroCell(m.bearingRegional, "####0"));
    table.set(r, kModulusTJ, BlankZeroCell(m.modulusTJ, "#0.00"));
    table.set(r, kModulusRailway, BlankZeroCell(m.modulusRailway, "#0.00"));
    table.set(r, kModulusRegional, BlankZeroCell(m.modulusRegional, "#0.00"));
  }
  return first;
}

}  // namespace conetrak
