#include "sqtjjg.h"

#include <array>
#include <optional>

#include "common/errors.h"
#include "common/layer_file_check.h"
#include "common/numbers.h"
#include "common/project_files.h"
#include "common/text_records.h"
#include "raw_sounding_files.h"

namespace conetrak {

namespace {

using common::ErrorFrame;
using common::Reaction;

// Statement labels, rising through the procedure.
enum Label {
  kOpenStrata = 10,
  kReadStrata = 20,
  kHoleList = 25,
  kCreateResults = 30,
  kOpenLayer = 40,
  kReadLayer = 50,
  kLayerLines = 60,
  kEndLine = 70,
  kSaveResults = 80,
};
constexpr int kNextLayer = 1;  // the step a missing layer file skips to

constexpr double kRowFloor = 0.1;
constexpr double kMinHoleThickness = 0.01;

}  // namespace

std::vector<common::LayerStatsRecord> doubleBridgeLayerRecords(
    const std::string& layer, const common::HoleValues& holes,
    const common::LayerStatisticsOptions& options) {
  using common::LayerStatsRecord;
  std::vector<LayerStatsRecord> records;
  auto pairs = holes.valuePairs(common::HoleWithoutValue::LeftOut);  // qc, fs
  const auto qc = common::LayerStatistics(std::move(pairs[0]), options);
  if (qc.empty()) return records;
  records.push_back(LayerStatsRecord::fromResult(layer, qc));
  const auto fs = common::LayerStatistics(std::move(pairs[1]), options);
  records.push_back(fs.empty() ? LayerStatsRecord::zeros(layer)
                               : LayerStatsRecord::fromResult(layer, fs));
  return records;
}

namespace {

// The hole values of the rows of a layer file sqtjjg keeps (hole keys
// compared exactly), read to its END line or its end; each record is a
// statement of `frame`.
common::HoleValues keptHoleValues(ErrorFrame& frame, common::TextReader& layerFile) {
  std::array<std::string, 4> row;  // hole, thickness, qc, fs
  double values[2] = {};           // qc, fs
  const auto nextKeptRow = [&](common::HoleRow& kept) {
    while (!layerFile.atEndOfFile()) {
      // Where short records go on, a row cut short takes empty items for
      // the ones it lacks (so it fails the test of its qc), never the
      // values of the row before.
      for (std::string& item : row) item.clear();
      frame.attempt([&] { layerFile.readRecord(row, {1, 2, 3}); });
      if (row[0] == "END") return false;
      const double thickness = common::NumberValue(row[1]);
      values[0] = common::NumberValue(row[2]);
      // A row too thin (0.1 m or less) or with a qc of 0.1 or less is left
      // out; fs is not tested.
      if (!(thickness > kRowFloor && values[0] > kRowFloor)) continue;
      values[1] = common::NumberValue(row[3]);
      kept = {row[0], thickness, values};
      return true;
    }
    return false;
  };
  return common::HoleWeightedMean(2, nextKeptRow, kMinHoleThickness, common::KeyComparison::Exact);
}

}  // namespace

std::vector<common::ErrorCase> doubleBridgeResultsCases(const DoubleBridgeResultsBuild& how) {
  std::vector<common::ErrorCase> cases{
      common::onError(common::err::FileNotFound, {kOpenStrata}, how.missingStrata,
                      common::plainMessage("没有地层顺序数数据")),
      common::onError(common::err::FileNotFound, {kOpenLayer}, Reaction::SkipTo, std::nullopt,
                      kNextLayer),
  };
  if (how.shortRecordsTakeEmptyItems)
    cases.push_back(
        common::onError(common::err::InputPastEnd, common::anyLabel, Reaction::NextStatement));
  cases.push_back(common::onError(common::err::DiskNotReady, common::anyLabel, Reaction::Retry,
                                  common::diskMessage("没有准备好！ 准备好盘后继续！")));
  // A failure part-way is reported; the results file is not written.
  cases.push_back(
      common::onError(common::anyError, common::anyLabel, Reaction::Leave, how.otherFailure));
  return cases;
}

std::optional<common::TextWriter> buildDoubleBridgeResults(ui::Dialogs& dialogs, ErrorFrame& frame,
                                                           const common::ProjectPaths& paths,
                                                           const DoubleBridgeResultsBuild& how) {
  const common::StratumOrder strata =
      common::readStratumOrder(frame, paths.projectFilePath("DCSH"), {kOpenStrata, kReadStrata});
  std::vector<std::string> layers;
  for (const common::StratumOrderRecord& r : strata.layers) layers.push_back(r.code());
  // A layer code that can name no file is refused, not passed over.
  if (const std::string refusal = common::controlCharacterCodeRefusal(strata.path, layers);
      !refusal.empty()) {
    dialogs.message(refusal);
    return std::nullopt;
  }

  // A layer without a layer file of its own may share its name with a
  // hole's raw sounding file: those readings are no layer rows.
  frame.at(kHoleList);
  const RawSoundingFiles rawFiles = RawSoundingFiles::ofProject(frame, paths);
  // A layer file that is there but cannot be read is named before SQTJJG
  // is made.
  for (const std::string& layer : layers)
    if (common::refuseUnreadableLayerFile(dialogs, paths, "SQT", layer, rawFiles.takenAsMissing()))
      return std::nullopt;

  frame.at(kCreateResults);
  std::optional<common::TextWriter> results;
  frame.attempt(
      [&] { results.emplace(common::TextWriter::create(paths.projectFilePath("SQTJJG"), how.spelling)); });

  for (const std::string& layer : layers) {
    frame.at(kOpenLayer);
    std::optional<common::TextReader> layerFile;
    if (!frame.attempt([&] { layerFile.emplace(rawFiles.openLayerFile(
                                 paths.keyedFilePath("SQT", layer), how.openLayerFile)); })
             .done())
      continue;

    frame.at(kReadLayer);
    const common::HoleValues holes = keptHoleValues(frame, *layerFile);
    layerFile.reset();

    frame.at(kLayerLines);
    // Values too large for their sums are a failure of the run like any
    // other, reported by the table.
    std::vector<common::LayerStatsRecord> records;
    frame.attempt([&] {
      records = doubleBridgeLayerRecords(layer, holes, how.options);
      for (const auto& record : records) results->writeLine(record.items());
    });
  }

  frame.at(kEndLine);
  results->printLine({common::layerStatsEndLine(common::kDoubleBridgeEndItems)});
  frame.at(kSaveResults);
  return results;
}

std::optional<common::TextWriter> sqtjjg(
    ui::Dialogs& dialogs, const std::function<common::TextReader(const std::string& path)>& openLayerFile) {
  const std::optional<common::HandoffRecord> handoff = common::readHandoffOrTell(dialogs);
  if (!handoff) return std::nullopt;
  const DoubleBridgeResultsBuild how{Reaction::Leave, false, common::genericMessage("错误类型为", " 错误语句"),
                                     common::kDoubleBridgeCutOptions, common::Spelling::Given,
                                     openLayerFile};
  ErrorFrame frame(dialogs, handoff->dataDir, doubleBridgeResultsCases(how));
  std::optional<common::TextWriter> results;
  frame.run([&] { results = buildDoubleBridgeResults(dialogs, frame, handoff->paths(), how); });
  return results;
}

}  // namespace conetrak
