#include "results_recompute.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/layer_statistics.h"
#include "common/layer_stats_record.h"
#include "common/numbers.h"
#include "common/text_records.h"
#include "conetrak/prepare/layer_stats_file.h"

namespace conetrak {

namespace {

using common::ErrorFrame;
using common::Reaction;

// Statement labels, rising through the procedure.
enum Label {
  kOpenStrata = 10,
  kReadStrata = 20,
  kCreateResults = 30,
  kOpenLayer = 40,
  kReadLayer = 50,
  kLayerLines = 60,
  kEndLine = 70,
  kSaveResults = 80,
};
constexpr int kNextLayer = 1;  // the step a missing layer file skips to

// Only the first 100 layers of the stratum order get statistics.
constexpr size_t kMaxLayers = 100;

// The box of any other failure: the error number alone.
common::CaseMessage errorNumberMessage() {
  common::CaseMessage m;
  m.text = [](int error, int, const std::string&) { return std::to_string(error); };
  return m;
}

}  // namespace

bool recomputeDoubleBridgeResults(ui::Dialogs& dialogs, const common::HandoffRecord& handoff) {
  const common::ProjectPaths paths = handoff.paths();
  ErrorFrame frame(
      dialogs, handoff.dataDir,
      {
          common::onError(common::err::FileNotFound, {kOpenStrata}, Reaction::EndProgram,
                          common::plainMessage("没有地层顺序数数据")),
          common::onError(common::err::FileNotFound, {kOpenLayer}, Reaction::SkipTo, std::nullopt,
                          kNextLayer),
          common::onError(common::err::InputPastEnd, common::anyLabel, Reaction::NextStatement),
          common::onError(common::err::DiskNotReady, common::anyLabel, Reaction::Retry,
                          common::diskMessage("没有准备好！ 准备好盘后继续！")),
          common::onError(common::anyError, common::anyLabel, Reaction::Leave,
                          errorNumberMessage()),
      });

  return frame.run([&] {
    frame.at(kOpenStrata);
    std::optional<common::TextReader> strata;
    frame.attempt([&] { strata.emplace(common::TextReader::open(paths.projectFilePath("DCSH"))); });

    frame.at(kReadStrata);
    std::vector<std::string> layers;
    while (layers.size() < kMaxLayers && !strata->atEndOfFile()) {
      // A record cut short by the end of the file keeps empty items.
      std::array<std::string, 7> record;
      frame.attempt([&] { strata->readRecord(record); });
      if (record[0] == "END") break;
      layers.push_back(record[0]);
    }
    strata.reset();

    frame.at(kCreateResults);
    std::optional<common::TextWriter> results;
    frame.attempt(
        [&] { results.emplace(common::TextWriter::create(paths.projectFilePath("SQTJJG"))); });

    for (const std::string& layer : layers) {
      frame.at(kOpenLayer);
      std::optional<common::TextReader> layerFile;
      if (!frame
               .attempt([&] {
                 layerFile.emplace(common::TextReader::open(paths.keyedFilePath("SQT", layer)));
               })
               .done())
        continue;

      frame.at(kReadLayer);
      std::vector<common::HoleRow> kept;
      std::unordered_set<std::string> holes;
      while (!layerFile->atEndOfFile()) {
        // A row cut short by the end of the file takes empty items for the
        // ones it lacks (so it fails the test of its qc), never the values
        // of the row before.
        std::array<std::string, 4> row;  // hole, thickness, qc, fs
        frame.attempt([&] { layerFile->readRecord(row); });
        if (row[0] == "END") break;
        const double thickness = common::NumberValue(row[1]);
        const double qc = common::NumberValue(row[2]);
        if (!keepDoubleBridgeRow(thickness, qc)) continue;
        if (kept.size() == kMaxKeptRows) frame.raise(common::err::SubscriptOutOfRange, layer);
        kept.push_back({row[0], thickness, {qc, common::NumberValue(row[3])}});
        holes.insert(row[0]);
      }
      layerFile.reset();

      frame.at(kLayerLines);
      if (holes.size() > kMaxHoles) frame.raise(common::err::SubscriptOutOfRange, layer);
      for (const auto& record :
           doubleBridgeLayerRecords(layer, kept, common::kWeightedTrimmedOptions))
        results->writeLine(record.items());
    }

    frame.at(kEndLine);
    results->printLine({common::layerStatsEndLine(common::kDoubleBridgeEndItems)});
    frame.at(kSaveResults);
    frame.attempt([&] { results->commit(); });
  });
}

}  // namespace conetrak
