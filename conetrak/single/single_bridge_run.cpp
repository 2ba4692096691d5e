#include "single_bridge_run.h"

#include <array>
#include <optional>
#include <vector>

#include "common/atomic_writer.h"
#include "common/error_frame.h"
#include "common/errors.h"
#include "common/handoff.h"
#include "common/layer_file_check.h"
#include "common/layer_statistics.h"
#include "common/layer_stats_record.h"
#include "common/numbers.h"
#include "common/project_files.h"
#include "common/project_info.h"
#include "common/soil_names.h"
#include "common/text_records.h"
#include "conetrak/prepare/raw_sounding_files.h"
#include "conetrak/single/bearing_catalogue.h"
#include "conetrak/single/single_stat_block.h"
#include "conetrak/single/soil_codes.h"
#include "conetrak/single/user_formulas.h"
#include "office/excel_report_layout.h"
#include "office/template_report.h"

namespace conetrak {

namespace {

using common::ErrorFrame;
using common::Reaction;

// Statement labels, rising through the run.
enum Label {
  kSoilNames = 10,
  kOpenStrata = 20,
  kReadStrata = 25,
  kOpenProject = 30,
  kHoleNames = 40,
  kReadFormulas = 50,
  kLayerFormulas = 60,
  kHoleList = 65,
  kOpenOutputs = 70,
  kAskCodes = 80,
  kLayerLoop = 90,
  kOpenLayer = 100,
  kReadLayer = 110,
  kLayerStatistics = 120,
  kResultsLine = 130,
  kRowBlock = 140,
};
constexpr int kNextLayer = 1;  // the step a missing layer file skips to
constexpr double kMinHoleThickness = 0;  // a hole has a value above this summed thickness

// A layer of the stratum order with the codes the run gives it.
struct RunLayer {
  std::string code;
  std::string rockSoilCode;
  LayerSoilCode soil;
  LayerFormulaCodes formulaCodes;
};

std::vector<common::ErrorCase> singleBridgeFailureCases() {
  return {
      common::onError(common::err::FileNotFound, {kOpenProject}, Reaction::Leave,
                      common::plainMessage("没有工程名称数据")),
      common::onError(common::err::FileNotFound, {kOpenStrata}, Reaction::Leave,
                      common::plainMessage("没有地层顺序数数据")),
      common::onError(common::err::FileNotFound, {kAskCodes, kOpenLayer}, Reaction::SkipTo,
                      std::nullopt, kNextLayer),
      common::onError(common::err::InputPastEnd, common::anyLabel, Reaction::NextStatement),
      common::onError(common::err::DeviceIoError, common::anyLabel, Reaction::Retry,
                      common::diskMessage("坏了！ 换块好盘后继续！")),
      common::onError(common::err::DiskNotReady, common::anyLabel, Reaction::Retry,
                      common::diskMessage("没有准备好！  准备好盘后继续！")),
      common::onError(common::anyError, common::anyLabel, Reaction::Leave,
                      common::genericMessage("错误类型", "错误语句")),
  };
}

// The layers of the stratum order, their codes still to be given.
std::vector<RunLayer> readRunLayers(ErrorFrame& frame, const common::ProjectPaths& paths) {
  std::vector<RunLayer> layers;
  for (const common::StratumOrderRecord& r :
       common::readStratumOrder(frame, paths.projectFilePath("DCSH"), {kOpenStrata, kReadStrata}).layers)
    layers.push_back({r.code(), r.rockSoilCode(), {}, {}});
  return layers;
}

// The soil code of every layer with a data file, asked in stratum order;
// the file is opened only to see that it is there, not read.
void askSoilCodes(ui::Dialogs& dialogs, ErrorFrame& frame, const common::ProjectPaths& paths,
                  const RawSoundingFiles& rawFiles, const common::SoilNameList& soilNames,
                  std::vector<RunLayer>& layers) {
  frame.at(kAskCodes);
  common::SoilNameLookup lookup(soilNames);
  for (RunLayer& layer : layers) {
    if (!frame.attempt([&] { rawFiles.checkLayerFile(paths.keyedFilePath("DQT", layer.code)); })
             .done())
      continue;
    frame.attempt(
        [&] { layer.soil = askSingleSoilCode(dialogs, layer.code, lookup(layer.rockSoilCode)); });
  }
}

// The hole values of a layer file, keys compared without regard to letter
// case: every row up to the END line counts, whatever its values; a file
// without END is read to its last row. Missing: no holes.
common::HoleValues readLayerHoles(ErrorFrame& frame, const common::ProjectPaths& paths,
                                  const RawSoundingFiles& rawFiles, const std::string& layerCode) {
  frame.at(kOpenLayer);
  std::optional<common::TextReader> file;
  const auto open = [&] { file.emplace(rawFiles.openLayerFile(paths.keyedFilePath("DQT", layerCode))); };
  if (!frame.attempt(open).done()) return common::HoleValues(1);
  frame.at(kReadLayer);
  std::array<std::string, 3> row;  // hole, thickness, ps
  double ps = 0;
  const auto nextRow = [&](common::HoleRow& hole) {
    if (file->atEndOfFile()) return false;
    // A row cut short takes empty items for the ones it lacks.
    for (std::string& item : row) item.clear();
    frame.attempt([&] { file->readRecord(row, {1, 2}); });
    if (row[0] == "END") return false;
    ps = common::NumberValue(row[2]);
    hole = {row[0], common::NumberValue(row[1]), {&ps, 1}};
    return true;
  };
  return common::HoleWeightedMean(1, nextRow, kMinHoleThickness, common::KeyComparison::IgnoringCase);
}

// The statistics of a layer's holes, their line of DQTJJG and their block
// of the table; a layer of more than kMaxLayerHoles holes is told and left
// out before its values are sorted, one without statistics is left out
// silently.
void addLayerBlock(ui::Dialogs& dialogs, ErrorFrame& frame, const RunLayer& layer,
                   const common::HoleValues& holes, const CptBearingCatalogue& catalogue,
                   common::TextWriter& results, common::StatTable& table) {
  frame.at(kLayerStatistics);
  if (holes.holeCount() > kMaxLayerHoles) {
    dialogs.message(kTooManyHoles);
    return;
  }
  // Values too large for their sums, or a standard value beyond the range,
  // are a failure of the run like any other, reported by the table.
  common::LayerStatisticsResult stats;
  frame.attempt([&] {
    // A hole without a value enters as 0, under the statistics' floor, so
    // that every hole keeps its place in the sort.
    auto ps = holes.valuePairs(common::HoleWithoutValue::Zero);
    stats = common::LayerStatistics(std::move(ps[0]), common::kWeightedTrimmedOptions);
  });
  if (stats.empty()) return;

  frame.at(kResultsLine);
  frame.attempt([&] { results.writeLine(common::LayerStatsRecord::fromResult(layer.code, stats).items()); });

  frame.at(kRowBlock);
  frame.attempt([&] {
    const int first =
        addSingleBridgeBlock(table, {layer.code, stats, layer.soil, layer.formulaCodes}, catalogue);
    table.setLayerRows(table.layerCount() + 1, first, first + common::kStatRowsPerBlock - 1);
  });
}

}  // namespace

std::string readBridgeProjectName(common::ErrorFrame& frame, const common::ProjectPaths& paths,
                                  size_t items, int openLabel, int holeNamesLabel) {
  std::string projectName;
  frame.at(openLabel);
  frame.attempt(
      [&] { projectName = common::readProjectRecord(paths.projectFilePath("GCMC"), items).projectName(); });
  frame.at(holeNamesLabel);
  frame.attempt([&] { common::readHoleNameList(paths.projectFilePath("KHZH")); });
  return projectName;
}

SingleBridgeRunResult singleBridgeStatistics(ui::Dialogs& dialogs) {
  SingleBridgeRunResult result;
  const std::optional<common::HandoffRecord> handoff = common::readHandoffOrTell(dialogs);
  if (!handoff) return result;
  const common::ProjectPaths paths = handoff->paths();
  result.paths = paths;

  ErrorFrame frame(dialogs, handoff->dataDir, singleBridgeFailureCases());
  common::StatTable table;
  const bool completed = frame.run([&] {
    frame.at(kSoilNames);
    common::SoilNameList soilNames;
    frame.attempt(
        [&] { soilNames = common::SoilNameList::load(common::programFolderFile("YTGCHZK")); });
    std::vector<RunLayer> layers = readRunLayers(frame, paths);
    result.projectName = readBridgeProjectName(frame, paths, 3, kOpenProject, kHoleNames);

    frame.at(kReadFormulas);
    FormulaTable formulas;
    frame.attempt([&] { formulas = loadFormulaTable(dialogs); });
    frame.at(kLayerFormulas);
    frame.attempt([&] { setLayerFormulaCodes(paths, layers); });

    // A layer without a layer file of its own may share its name with a
    // hole's raw sounding file: those readings are no layer rows.
    frame.at(kHoleList);
    const RawSoundingFiles rawFiles = RawSoundingFiles::ofProject(frame, paths);
    // A layer file that is there but cannot be read stops the run before
    // anything is written.
    for (const RunLayer& layer : layers)
      if (common::refuseUnreadableLayerFile(dialogs, paths, "DQT", layer.code, rawFiles.takenAsMissing()))
        frame.leave();

    frame.at(kOpenOutputs);
    // The text file is created empty for the package's other programs.
    frame.attempt([&] {
      common::TextWriter::create(paths.reportFilePath("单桥统计结果", ".TXT")).commit(common::Durability::Rebuildable);
    });
    std::optional<common::TextWriter> results;
    frame.attempt(
        [&] { results.emplace(common::TextWriter::create(paths.projectFilePath("DQTJJG"))); });

    askSoilCodes(dialogs, frame, paths, rawFiles, soilNames, layers);

    const CptBearingCatalogue catalogue(formulas, true);
    for (const RunLayer& layer : layers) {
      const common::HoleValues holes = readLayerHoles(frame, paths, rawFiles, layer.code);
      if (holes.holeCount() > 0) addLayerBlock(dialogs, frame, layer, holes, catalogue, *results, table);
    }

    frame.at(kLayerLoop);
    results->printLine({common::layerStatsEndLine(common::kSingleRecordEndItems)});
    // The results are built again by the next run.
    frame.attempt([&] { results->commit(common::Durability::Rebuildable); });
  });

  result.completed = completed;
  if (completed) result.table = std::move(table);
  return result;
}

void singleBridgeCommand(ui::Dialogs& dialogs) {
  const SingleBridgeRunResult result = singleBridgeStatistics(dialogs);
  if (result.completed)
    office::statTableWorkbook(dialogs, office::singleBridgeReportLayout(), result.table,
                              result.projectName, result.paths);
}

}  // namespace conetrak
