#include "layer_rows.h"

#include "blowstat/rod_correction.h"
#include "blowstat/spt_bearing.h"
#include "common/file_names.h"
#include "common/layer_statistics.h"
#include "common/numbers.h"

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

std::string lowerCase(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool contains(const std::string& text, char c) { return text.find(c) != std::string::npos; }

}  // namespace

double roundedTenth(double value) { return NumberValue(FormattedNumber(value, "##0.0")); }

void LayerRunSettings::indexHoleNames() {
  holeNameIndex.clear();
  for (const common::HoleNameRecord& pair : holeNames) holeNameIndex.emplace(pair.hole, pair.displayName);
}

std::string holeDisplayName(const std::string& hole, const LayerRunSettings& settings) {
  const std::string* name = &hole;
  if (!settings.holeNameIndex.empty()) {
    if (auto it = settings.holeNameIndex.find(hole); it != settings.holeNameIndex.end()) name = &it->second;
  } else {  // not indexed: the pairs in order
    for (const common::HoleNameRecord& pair : settings.holeNames)
      if (pair.hole == hole) {
        name = &pair.displayName;
        break;
      }
  }
  return settings.holeNameCase == "1" ? common::upperCase(*name) : lowerCase(*name);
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
  for (const BlowCountRecord& r : input.records) {
    at(label::kRecords);
    CorrectedRecord c{&r, NumberValue(r.depth), NumberValue(r.rodLength), decodeBlowCount(r.countText), 0, {}};
    at(label::kCorrect);
    // A ">" anywhere in the text as read keeps the count uncorrected, also
    // when the star's removal took it away (">5*0").
    const double alpha = contains(r.countText, '>')
                             ? 1.0
                             : RodLengthCorrection(c.rodLength, settings.regionCode, settings.rodCorrectionTable);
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
  const std::optional<UncorrectedStats>& u = input.uncorrected;
  auto bearing = [&](double x) { return code > 0 ? bearingText(SptBearing(x, code)) : std::string(); };
  auto uncorrected = [&](double UncorrectedStats::*field, const char* pattern) {
    return u ? FormattedNumber((*u).*field, pattern) : std::string();
  };
  const std::string count = FormattedNumber(s.count, "###0");
  common::LayerStatsRecord line;
  line.layer = input.layer;
  line.count = s.count;
  line.cv = s.cv;
  line.min = s.min;
  line.max = s.max;
  line.minAvg = s.minAvg;

  if (s.count == 1) {
    const int countRow = table.addRow();
    outcome.firstRow = table.rowCount();
    table.set(countRow, 1, input.layer);
    table.set(countRow, 2, "数据个数n");
    table.set(countRow, 6, count);
    table.set(countRow, 7, count);
    const double mean = roundedTenth(s.mean);
    const int meanRow = table.addRow();
    table.set(meanRow, 2, "平均值");
    table.set(meanRow, 6, uncorrected(&UncorrectedStats::mean, "##0.0"));
    table.set(meanRow, 7, FormattedNumber(s.mean, "##0.0"));
    table.set(meanRow, 8, bearing(mean));
    line.mean = mean;
  } else {
    const double min = roundedTenth(s.min);
    const double max = roundedTenth(s.max);
    const double mean = roundedTenth(s.mean);
    auto statRow = [&](const char* label) {
      const int row = table.addRow();
      table.set(row, 2, label);
      return row;
    };
    const int minRow = statRow("最小值");
    outcome.firstRow = table.rowCount();
    table.set(minRow, 1, input.layer);
    table.set(minRow, 6, uncorrected(&UncorrectedStats::min, "##0.0"));
    table.set(minRow, 7, FormattedNumber(s.min, "##0.0"));
    table.set(minRow, 8, bearing(min));
    table.set(minRow, 9, input.soilCodeName);

    const int maxRow = statRow("最大值");
    table.set(maxRow, 6, uncorrected(&UncorrectedStats::max, "##0.0"));
    table.set(maxRow, 7, FormattedNumber(s.max, "##0.0"));
    table.set(maxRow, 8, bearing(max));

    const int countRow = statRow("数据个数n");
    table.set(countRow, 6, count);
    table.set(countRow, 7, count);

    const int meanRow = statRow("平均值");
    table.set(meanRow, 6, uncorrected(&UncorrectedStats::mean, "##0.0"));
    table.set(meanRow, 7, FormattedNumber(s.mean, "##0.0"));
    table.set(meanRow, 8, bearing(mean));

    const int sdRow = statRow("标准差σ");
    table.set(sdRow, 6, uncorrected(&UncorrectedStats::stdDev, "##0.00"));
    table.set(sdRow, 7, FormattedNumber(s.stdDev, "##0.00"));

    const int cvRow = statRow("变异系数δ");
    table.set(cvRow, 6, uncorrected(&UncorrectedStats::cv, "##0.00"));
    table.set(cvRow, 7, FormattedNumber(s.cv, "#0.00"));

    if (s.count >= 5) {
      const int standardRow = statRow("标准值");
      table.set(standardRow, 6, uncorrected(&UncorrectedStats::standardValue, "##0.0"));
      const double standard = common::StandardValue(mean, s.cv, s.count);
      table.set(standardRow, 7, FormattedNumber(standard, "##0.0"));
      table.set(standardRow, 8, bearing(roundedTenth(standard)));

      const int lowRow = statRow("平均值减标准差");
      if (u && u->mean - u->stdDev > 0) table.set(lowRow, 6, FormattedNumber(u->mean - u->stdDev, "##0.0"));
      const double low = mean - s.stdDev;
      if (low > 0) {
        table.set(lowRow, 7, FormattedNumber(low, "##0.0"));
        table.set(lowRow, 8, bearing(roundedTenth(low)));
      }
    }

    const int minAvgRow = statRow("最小平均值");
    if (u && (u->mean + u->min) / 2 > 0)
      table.set(minAvgRow, 6, FormattedNumber((u->mean + u->min) / 2, "##0.0"));
    if (s.minAvg > 0) {
      table.set(minAvgRow, 7, FormattedNumber(s.minAvg, "##0.0"));
      line.minAvg = roundedTenth(s.minAvg);
      table.set(minAvgRow, 8, bearing(line.minAvg));
    }
    line.min = min;
    line.max = max;
    line.mean = mean;
  }
  line.standardValue = common::StandardValue(line.mean, line.cv, line.count);
  outcome.lastRow = table.rowCount();
  outcome.line = line;
  return outcome;
}

}  // namespace blowstat
