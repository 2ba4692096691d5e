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

// SQTJJG for the double-bridge layered-data builder, which writes it with
// its layer files as one set: built from DCSH (its first 100 layers) and the
// layer files as `openLayerFile` reads them (the set as it will be), with
// the 3-sigma cut, and handed back unwritten. Reads the hand-off record
// itself. Nothing when it was left: a missing DCSH shows "没有地层顺序数数据",
// anything else the generic "错误类型为 N 错误语句 L"; a disk that is not
// ready asks to retry. A file of a layer of DCSH in the data folder that is
// there but cannot be read (one the set leaves in place) is named, and
// nothing is handed back either.
std::optional<common::TextWriter> sqtjjg(
    ui::Dialogs& dialogs, const std::function<common::TextReader(const std::string& path)>& openLayerFile);

// What tells the two builders of SQTJJG apart: sqtjjg above, and the
// double-bridge run's recompute, which goes on past records cut short and
// takes no 3-sigma cut.
struct DoubleBridgeResultsBuild {
  common::Reaction missingStrata;   // after "没有地层顺序数数据"
  bool shortRecordsTakeEmptyItems;  // false: a record cut short is a failure
  common::CaseMessage otherFailure;
  common::LayerStatisticsOptions options;
  // The builder's set takes the program's own spelling; rewritten alone,
  // the file keeps the spelling on disk.
  common::Spelling spelling;
  // Where a layer file is read from (empty: the disk); a raw sounding file
  // of a hole of DK under its name counts as missing either way.
  std::function<common::TextReader(const std::string& path)> openLayerFile{};
};

// The handler of a run that builds SQTJJG: a failure part-way leaves it.
std::vector<common::ErrorCase> doubleBridgeResultsCases(const DoubleBridgeResultsBuild& how);

// Builds SQTJJG from DCSH (its first 100 layers) and the SQT layer files, as
// statements of `frame` (armed with doubleBridgeResultsCases): per layer with
// qc values its qc line and its fs line, then the END line of 16 items. A
// layer without its file gets no lines, and so does one whose file name is
// taken by a raw sounding file of a hole of DK (a DK that is there but
// cannot be read fails the build as any other failure). Every layer's SQT
// file in the data folder is looked at first: one that is there but cannot
// be read is refused (common::refuseUnreadableLayerFile) before SQTJJG is
// made. Hands the file back unwritten, for the caller to write or stage as
// the next statement; nothing when a layer code that can name no file or a
// layer file was refused (and told).
std::optional<common::TextWriter> buildDoubleBridgeResults(ui::Dialogs& dialogs, common::ErrorFrame& frame,
                                                           const common::ProjectPaths& paths,
                                                           const DoubleBridgeResultsBuild& how);

// The SQTJJG lines of one layer from the hole values of its kept rows
// (quantities: qc, fs), in the order written: none when the layer has no qc
// statistics; otherwise the qc line and then the fs line (seven zeros when
// fs has no statistics). Shared with the recompute, which runs it without
// the cut.
std::vector<common::LayerStatsRecord> doubleBridgeLayerRecords(
    const std::string& layer, const common::HoleValues& holes,
    const common::LayerStatisticsOptions& options);

}  // namespace conetrak
