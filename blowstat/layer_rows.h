#pragma once
// The second pass on one layer: rod-length correction of its records, the
// statistics of the corrected counts, the bearing capacities, the layer's
// rows of the statistics table and its line of BGTJJG.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "blowstat/blow_counts.h"
#include "blowstat/spt_stat_state.h"
#include "common/layer_stats_record.h"
#include "common/stat_row_block.h"

namespace blowstat {

// What stays the same for every layer of a run.
struct LayerRunSettings {
  std::string regionCode;
  RodCorrectionTable rodCorrectionTable;
  std::string outputMode;    // "1" adds the per-record rows
  std::string holeNameCase;  // "1" upper-case hole names, else lower-case
  // The display name of each hole key that has one (the first pair of a
  // key wins, as in an insert).
  std::unordered_map<std::string, std::string> holeNames;
};

struct LayerInput {
  std::string layer;
  std::vector<BlowCountRecord> records;
  double soilCode = 0;
  std::string soilCodeName;
  // The layer's line of the first pass (SCBGTJJG); none gives empty
  // uncorrected cells. Its count is not shown: the count row shows the
  // corrected count.
  std::optional<common::LayerStatsRecord> uncorrected;
};

struct LayerOutcome {
  enum Kind {
    NoCounts,      // no record outside "*" and "反弹": passed over silently
    NoStatistics,  // every corrected count at or below 0.0001
    Rows,
  } kind = NoCounts;
  int firstRow = 0;  // the first and last statistics row
  int lastRow = 0;
  common::LayerStatsRecord line;  // for BGTJJG
};

// Statement labels of the layer's steps, reported by the run's handler.
namespace label {
inline constexpr int kRecords = 960;
inline constexpr int kCorrect = 2320;
inline constexpr int kBearing = 2410;
inline constexpr int kStatistics = 1070;
inline constexpr int kRecordRows = 1110;
inline constexpr int kStatRows = 1280;
}  // namespace label

// Appends the layer's rows to `table` (per-record rows in mode "1", then
// the statistics rows). `at` is told the label of each step as it begins.
LayerOutcome addLayerRows(common::StatTable& table, const LayerInput& input,
                          const LayerRunSettings& settings,
                          const std::function<void(int)>& at = {});

// A value written with "##0.0" and read back.
double roundedTenth(double value);

// The hole's display name: that of the hole's key in holeNames (compared
// exactly), else the hole itself; upper-cased when holeNameCase is "1",
// lower-cased otherwise (ASCII letters).
std::string holeDisplayName(const std::string& hole, const LayerRunSettings& settings);

}  // namespace blowstat
