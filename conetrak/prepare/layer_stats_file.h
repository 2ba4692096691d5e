#pragma once
// The double-bridge layer statistics results file SQTJJG: per layer of the
// stratum order, a qc line and an fs line computed from the layer's SQT file.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/error_frame.h"
#include "common/handoff.h"
#include "common/layer_stats_record.h"
#include "common/layer_statistics.h"
#include "common/text_records.h"
#include "ui/dialogs.h"

namespace conetrak {

// Writes SQTJJG from DCSH (its first 100 layers) and the SQT layer files,
// with the 3-sigma cut. Reads the hand-off record itself. Failures show a
// message and leave SQTJJG as it was (the file is written whole at the end):
// a missing DCSH shows "没有地层顺序数数据", anything else the generic
// "错误类型为 N 错误语句 L"; a disk that is not ready asks to retry.
// Returns true when it ran to its end.
bool sqtjjg(ui::Dialogs& dialogs);

// sqtjjg for the double-bridge layered-data builder, which replaces its
// layer files and SQTJJG as one set: the same run, with the layer files
// read through `openLayerFile` (the set as it will be), and SQTJJG handed
// back unwritten; nothing when sqtjjg was left.
std::optional<common::TextWriter> sqtjjgUnwritten(
    ui::Dialogs& dialogs, const std::function<common::TextReader(const std::string& path)>& openLayerFile);

// What tells the two writers of SQTJJG apart: sqtjjg above, and the
// double-bridge run's recompute, which goes on past records cut short and
// takes no 3-sigma cut.
struct DoubleBridgeResultsWriting {
  common::Reaction missingStrata;   // after "没有地层顺序数数据"
  bool shortRecordsTakeEmptyItems;  // false: a record cut short is a failure
  common::CaseMessage otherFailure;
  common::LayerStatisticsOptions options;
  // Where a layer file is read from (empty: the disk); a raw sounding file
  // of a hole of DK under its name counts as missing either way.
  std::function<common::TextReader(const std::string& path)> openLayerFile{};
  // When set, the finished results are handed over here instead of being
  // written (by a builder that writes them with its layer files).
  std::optional<common::TextWriter>* unwritten = nullptr;
};

// Writes SQTJJG from DCSH (its first 100 layers) and the SQT layer files: per
// layer with qc values its qc line and its fs line, then the END line of 16
// items. A layer without its file gets no lines, and so does one whose file
// name is taken by a raw sounding file of a hole of DK; a disk that is not
// ready asks to retry. Returns true when SQTJJG was written; on a failure the
// old file stays as it was.
bool writeDoubleBridgeResults(ui::Dialogs& dialogs, const common::HandoffRecord& handoff,
                              const DoubleBridgeResultsWriting& how);

// The SQTJJG lines of one layer from its kept rows summed per hole (values:
// qc, fs), in the order written: none when the layer has no qc statistics;
// otherwise the qc line and then the fs line (seven zeros when fs has no
// statistics). Shared with the recompute, which runs it without the cut.
std::vector<common::LayerStatsRecord> doubleBridgeLayerRecords(
    const std::string& layer, const common::HoleRowSums& keptRows,
    const common::LayerStatisticsOptions& options);

}  // namespace conetrak
