#include "layer_rows.h"

#include <unordered_map>

#include "blowstat/rod_correction.h"
#include "blowstat/spt_bearing.h"
#include "common/file_names.h"
#include "common/layer_statistics.h"
#include "common/numbers.h"
#include "common/stat_row_block.h"

namespace blowstat {

namespace {

using common::FormattedNumber;
using common::NumberValue;

// A record of the layer as the second pass keeps it.
struct CorrectedRecord {
  const BlowCountRecord* record;
  double depth;
  double rodLength;
  BlowCount count;
  double corrected;
  BearingValue bearing;  // none for a record marked "*"
};

bool contains(const std::string& text, char c) { return text.find(c) != std::string::npos; }

using common::StatRow;

// Blowstat's rows of a layer's statistics, in their order: the label, the
// patterns of the uncorrected (column 6) and the corrected (column 7)
// statistic, whether column 8 shows the bearing of the corrected one
// rounded to a tenth, and whether a statistic shows only when above 0.
struct SptStatRowLayout {
  StatRow row;
  const char* label;
  const char* uncorrectedPattern;
  const char* correctedPattern;
  bool bearing;
  bool onlyAboveZero;
};

constexpr SptStatRowLayout kSptStatRowBlock[] = {
    {StatRow::Min, "最小值", "##0.0", "##0.0", true, false},
    {StatRow::Max, "最大值", "##0.0", "##0.0", true, false},
    {StatRow::Count, "数据个数n", "###0", "###0", false, false},
    {StatRow::Mean, "平均值", "##0.0", "##0.0", true, false},
    {StatRow::StdDev, "标准差σ", "##0.00", "##0.00", false, false},
    {StatRow::Cv, "变异系数δ", "##0.00", "#0.00", false, false},
    {StatRow::StandardValue, "标准值", "##0.0", "##0.0", true, false},
    {StatRow::MeanMinusStdDev, "平均值减标准差", "##0.0", "##0.0", true, true},
    {StatRow::MinAvg, "最小平均值", "##0.0", "##0.0", true, true},
};

// The rows of a layer with `count` values: 数据个数n and 平均值 for one, the
// 标准值 and 平均值减标准差 rows from 5 on.
bool sptStatRowWritten(StatRow row, int count) {
  if (count == 1) return row == StatRow::Count || row == StatRow::Mean;
  if (row == StatRow::StandardValue || row == StatRow::MeanMinusStdDev) return count >= 5;
  return true;
}

// The layer's statistics rows; gives the first. The standard value and the
// mean minus the deviation are those of the mean rounded to a tenth.
int addStatisticsRows(common::StatTable& table, const LayerInput& input, const common::LayerStatisticsResult& s) {
  const double mean = roundedTenth(s.mean);
  const common::StatRowValues corrected{s.min, s.max, static_cast<double>(s.count), s.mean, s.stdDev, s.cv,
                                        common::StandardValue(mean, s.cv, s.count), mean - s.stdDev, s.minAvg};
  std::optional<common::StatRowValues> uncorrected;
  if (const std::optional<common::LayerStatsRecord>& u = input.uncorrected) {
    const double stdDev = u->mean * u->cv;
    uncorrected = common::StatRowValues{u->min, u->max, corrected.count, u->mean, stdDev, u->cv,
                                        u->standardValue, u->mean - stdDev, (u->mean + u->min) / 2};
  }
  int first = 0;
  for (const SptStatRowLayout& layout : kSptStatRowBlock) {
    if (!sptStatRowWritten(layout.row, s.count)) continue;
    const int row = table.addRow();
    if (first == 0) {
      first = row;
      table.set(row, 1, input.layer);
      if (s.count > 1) table.set(row, 9, input.soilCodeName);
    }
    table.set(row, 2, layout.label);
    // The count row shows the corrected count in both columns.
    const double before = layout.row == StatRow::Count ? corrected.count
                          : uncorrected                ? uncorrected->of(layout.row)
                                                       : 0;
    if ((uncorrected || layout.row == StatRow::Count) && (!layout.onlyAboveZero || before > 0))
      table.set(row, 6, FormattedNumber(before, layout.uncorrectedPattern));
    const double after = corrected.of(layout.row);
    if (layout.onlyAboveZero && !(after > 0)) continue;
    table.set(row, 7, FormattedNumber(after, layout.correctedPattern));
    if (layout.bearing && input.soilCode > 0)
      table.set(row, 8, bearingText(SptBearing(roundedTenth(after), input.soilCode)));
  }
  return first;
}

}  // namespace

double roundedTenth(double value) { return NumberValue(FormattedNumber(value, "##0.0")); }

std::string holeDisplayName(const std::string& hole, const LayerRunSettings& settings) {
  const auto it = settings.holeNames.find(hole);
  const std::string& name = it != settings.holeNames.end() ? it->second : hole;
  return settings.holeNameCase == "1" ? common::upperCase(name) : common::lowerCase(name);
}

LayerOutcome addLayerRows(common::StatTable& table, const LayerInput& input,
                          const LayerRunSettings& settings, const std::function<void(int)>& atLabel) {
  auto at = [&](int l) {
    if (atLabel) atLabel(l);
  };
  const double code = input.soilCode;
  LayerOutcome outcome;

  // Correction, statistics list and record bearings, in file order.
  std::vector<CorrectedRecord> records;
  records.reserve(input.records.size());
  std::vector<common::ValuePair> counts;
  // A layer's records share few rod lengths: each length's coefficient is
  // worked out once.
  std::unordered_map<double, double> alphaOfRod;
  for (const BlowCountRecord& r : input.records) {
    at(label::kRecords);
    CorrectedRecord c{&r, NumberValue(r.depth), NumberValue(r.rodLength), decodeBlowCount(r.countText), 0, {}};
    at(label::kCorrect);
    // A ">" anywhere in the text as read keeps the count uncorrected, also
    // when the star's removal took it away (">5*0").
    double alpha = 1.0;
    if (!contains(r.countText, '>')) {
      const auto known = alphaOfRod.find(c.rodLength);
      alpha = known != alphaOfRod.end()
                  ? known->second
                  : alphaOfRod.emplace(c.rodLength, RodLengthCorrection(c.rodLength, settings.regionCode,
                                                                        settings.rodCorrectionTable))
                        .first->second;
    }
    c.corrected = c.count.n * alpha;
    if (!c.count.excluded) {
      counts.push_back({c.corrected, 1});
      at(label::kBearing);
      c.bearing = SptBearing(c.corrected, code);
    }
    records.push_back(c);
  }
  if (counts.empty()) return outcome;

  at(label::kStatistics);
  const common::LayerStatisticsResult s =
      common::LayerStatistics(std::move(counts), common::kBlowCountOptions);
  if (s.count == 0) {
    outcome.kind = LayerOutcome::NoStatistics;
    return outcome;
  }
  outcome.kind = LayerOutcome::Rows;

  if (settings.outputMode == "1") {
    at(label::kRecordRows);
    for (const CorrectedRecord& c : records) {
      const std::string& text = c.record->countText;
      const bool star = contains(text, '*');
      const bool greater = contains(text, '>');
      const std::string name = holeDisplayName(c.record->hole, settings);
      const int row = table.addRow();
      table.set(row, 1, input.layer);
      table.set(row, 2, name.substr(0, name.find('-')));
      table.set(row, 3, name);
      table.set(row, 4, FormattedNumber(c.depth, "#0.00"));
      table.set(row, 5, FormattedNumber(c.rodLength, "#0.0"));
      if (c.count.n != 0)
        table.set(row, 6, star ? text : FormattedNumber(c.count.n, greater ? "\\>###.0" : "###.0"));
      if (c.corrected != 0)
        table.set(row, 7, star ? FormattedNumber(c.corrected, "###.0") + "*"
                               : FormattedNumber(c.corrected, greater ? "\\>###.0" : "###.0"));
      if (!star && code != 0) table.set(row, 8, bearingText(c.bearing));
    }
  }

  at(label::kStatRows);
  outcome.firstRow = addStatisticsRows(table, input, s);
  // The BGTJJG line carries the values the rows rounded to a tenth (with one
  // value only the mean); the cv stays as computed.
  outcome.line = common::LayerStatsRecord::fromResult(input.layer, s);
  common::LayerStatsRecord& line = outcome.line;
  line.mean = roundedTenth(s.mean);
  if (s.count > 1) {
    line.min = roundedTenth(s.min);
    line.max = roundedTenth(s.max);
    if (s.minAvg > 0) line.minAvg = roundedTenth(s.minAvg);
  }
  line.standardValue = common::StandardValue(line.mean, line.cv, s.count);
  outcome.lastRow = table.rowCount();
  return outcome;
}

}  // namespace blowstat
