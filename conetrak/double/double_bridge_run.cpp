/*
 * Runs the double-bridge command: the hand-off record, the recomputed results, the statistics
 * table, then the report. Each step sets its label with frame.at before frame.attempt, and the
 * frame's handlers, keyed by error number and label, decide whether a failure ends the program,
 * leaves the run, retries or moves on. SQTJJG is read as pairs of eight-item qc and fs records
 * until an END code. Each layer then gets a soil code and formula codes, and a table block when it
 * has qc values. The table is kept only when the whole run completes.
 */
#include "double_bridge_run.h"

#include <array>
#include <optional>
#include <vector>

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/handoff.h"
#include "common/numbers.h"
#include "common/layer_stats_record.h"
#include "common/text_records.h"
#include "conetrak/double/double_soil_codes.h"
#include "conetrak/double/double_stat_block.h"
#include "conetrak/double/results_recompute.h"
#include "conetrak/single/single_bridge_run.h"
#include "conetrak/single/bearing_catalogue.h"
#include "conetrak/single/user_formulas.h"
#include "office/excel_report_layout.h"
#include "office/template_report.h"

namespace conetrak {

namespace {

using common::ErrorFrame;
using common::Reaction;

// Statement labels, rising through the run.
enum Label {
  // The frame's handlers match on these values: FileNotFound at kOpenProject ends the program, but
  // at kOpenResults it only leaves the run.
  kOpenProject = 10,
  kHoleNames = 20,
  kOpenResults = 30,
  kReadResults = 40,
  kAskCodes = 50,
  kReadFormulas = 60,
  kLayerFormulas = 70,
  kLayerLoop = 80,
  kRowBlock = 90,
};

// SQTJJG beyond this many layers is an error.
constexpr size_t kMaxLayers = 100;

}  // namespace

DoubleBridgeRunResult doubleBridgeStatistics(ui::Dialogs& dialogs,
                                             const common::ProjectPaths& paths) {
  DoubleBridgeRunResult result;
  result.paths = paths;

  // The two FileNotFound entries come before the anyError entry and name their own labels.
  // InputPastEnd at any label moves on to the next statement, so a short SQTJJG still yields the
  // layers read so far.
  ErrorFrame frame(
      dialogs, paths.dataDir,
      {
          common::onError(common::err::FileNotFound, {kOpenProject}, Reaction::EndProgram,
                          common::plainMessage("没有工程名称数据")),
          common::onError(common::err::FileNotFound, {kOpenResults}, Reaction::Leave),
          common::onError(common::err::InputPastEnd, common::anyLabel, Reaction::NextStatement),
          common::onError(common::err::DiskNotReady, common::anyLabel, Reaction::Retry,
                          common::diskMessage("没有准备好！ 准备好盘后继续！")),
          common::onError(common::anyError, common::anyLabel, Reaction::Leave,
                          common::genericMessage("错误类型", "错误语句")),
      });

  common::StatTable table;
  const bool completed = frame.run([&] {
    result.projectName = readBridgeProjectName(frame, paths, 2, kOpenProject, kHoleNames);

    frame.at(kOpenResults);
    std::optional<common::TextReader> results;
    frame.attempt(
        [&] { results.emplace(common::TextReader::open(paths.projectFilePath("SQTJJG"))); });
    frame.at(kReadResults);
    std::vector<DoubleBridgeLayer> layers;
    while (!results->atEndOfFile()) {
      // Lines cut short by the end of the file take empty items (0): a
      // layer whose fs line is missing has no fs values, never the ones of
      // the layer before.
      std::array<std::string, 8> qcLine;
      // The number places of kLayerStatsNumberItems are checked as they are read, so an infinity's
      // text there is refused with 6.
      frame.attempt([&] { results->readRecord(qcLine, common::kLayerStatsNumberItems); });
      // An END code in the first item ends the layers, and nothing after it is read.
      if (qcLine[0] == "END") break;
      // This is checked before the fs line is read: with 100 layers stored, a 101st qc record
      // raises 9 naming SQTJJG.
      if (layers.size() == kMaxLayers) frame.raise(common::err::SubscriptOutOfRange, "SQTJJG");
      std::array<std::string, 8> fsLine;
      frame.attempt([&] { results->readRecord(fsLine, common::kLayerStatsNumberItems); });
      DoubleBridgeLayer layer;
      layer.code = qcLine[0];
      layer.qc = common::LayerStatsRecord::fromItems(qcLine);
      layer.fs = common::LayerStatsRecord::fromItems(fsLine);
      layers.push_back(std::move(layer));
    }
    // Releases the file once every layer has been read.
    results.reset();

    frame.at(kAskCodes);
    // Asks one question per layer, in file order.
    for (DoubleBridgeLayer& layer : layers)
      frame.attempt([&] { layer.soil = askDoubleSoilCode(dialogs, layer.code); });

    frame.at(kReadFormulas);
    FormulaTable formulas;
    frame.attempt([&] { formulas = loadFormulaTable(dialogs); });
    frame.at(kLayerFormulas);
    frame.attempt([&] { setLayerFormulaCodes(paths, layers); });

    frame.at(kLayerLoop);
    const CptBearingCatalogue catalogue(formulas, /*withCityTables=*/false);
    for (size_t i = 0; i < layers.size(); ++i) {
      // A layer without qc values gets no block, and its position no rows.
      if (layers[i].qc.count == 0) continue;
      // The label switches to kRowBlock for the block and back to kLayerLoop afterwards, so a
      // failure is reported at the statement where it happened.
      frame.at(kRowBlock);
      frame.attempt([&] {
        const int first = addDoubleBridgeBlock(table, layers[i], catalogue);
        // Layer positions count from 1. For example, layer i=0 with its block starting at row 5
        // gets rows 5 to 5+kStatRowsPerBlock-1.
        table.setLayerRows(static_cast<int>(i) + 1, first, first + common::kStatRowsPerBlock - 1);
      });
      frame.at(kLayerLoop);
    }
  });

  result.completed = completed;
  // A run that did not complete leaves result.table empty, and doubleBridgeCommand then never
  // calls the report.
  if (completed) result.table = std::move(table);
  return result;
}

void doubleBridgeCommand(ui::Dialogs& dialogs, const DoubleBridgeReport& report) {
  // The hand-off record is read, written back as it stands and read again
  // before anything else.
  std::optional<common::HandoffRecord> handoff = common::readHandoffOrTell(dialogs);
  if (!handoff || !common::writeHandoffOrTell(dialogs, *handoff)) return;
  handoff = common::readHandoffOrTell(dialogs);
  if (!handoff) return;
  // The earlier steps tell the user themselves, so a false or empty result only returns here.
  if (!recomputeDoubleBridgeResults(dialogs, *handoff)) return;
  const DoubleBridgeRunResult result = doubleBridgeStatistics(dialogs, handoff->paths());
  if (!result.completed) return;
  report(dialogs, result);
}

// The default report makes the same call as doubleBridgeWorkbook.
void doubleBridgeCommand(ui::Dialogs& dialogs) {
  doubleBridgeCommand(dialogs, [](ui::Dialogs& d, const DoubleBridgeRunResult& result) {
    office::statTableWorkbook(d, office::doubleBridgeReportLayout(), result.table,
                              result.projectName, result.paths);
  });
}

}  // namespace conetrak
