#include "passes.h"

#include <array>
#include <optional>

#include "blowstat/blow_counts.h"
#include "blowstat/layer_rows.h"
#include "blowstat/spt_bearing.h"
#include "blowstat/spt_report.h"
#include "common/atomic_writer.h"
#include "common/error_frame.h"
#include "common/errors.h"
#include "common/file_names.h"
#include "common/file_reading.h"
#include "common/layer_file_check.h"
#include "common/layer_stats_record.h"
#include "common/numbers.h"
#include "common/project_info.h"
#include "common/soil_code_prompt.h"
#include "common/soil_names.h"
#include "common/text_records.h"

namespace blowstat {

namespace {

using common::ErrorFrame;
using common::Reaction;
using common::TextReader;
using common::TextWriter;
namespace err = common::err;

// Statement labels, as the generic message reports them.
enum Label {
  kSoilNames = 190,
  kStrata = 290,
  kOpenProject = 360,
  kHoleNames = 390,
  kUncorrected = 480,
  kOutputMode = 500,
  kCreateResults = 525,
  kAskCodes = 540,
  kLayerSetUp = 570,
  kEndLine = 575,
  kFinish = 580,
  kOpenLayer = 600,
  kReadRecords = 940,
  kCloseLayer = 1030,
  kLayerLine = 1425,
};
constexpr int kNextLayer = 1;  // the step a missing layer file skips to

// The handler both passes share, in the order its cases are tried. A
// layer's file that is missing (or whose layer code cannot be part of a
// file name) passes the layer over.
std::vector<common::ErrorCase> passCases(std::vector<common::ErrorCase> own) {
  using common::anyLabel;
  using common::onError;
  std::vector<common::ErrorCase> cases{
      onError(err::FileNotFound, {kOpenProject}, Reaction::EndProgram,
              common::plainMessage(kNoProjectName)),
      onError(err::FileNotFound, {kHoleNames}, Reaction::NextStatement),
  };
  cases.insert(cases.end(), own.begin(), own.end());
  for (int e : {err::FileNotFound, err::BadFileName})
    cases.push_back(onError(e, {kAskCodes, kOpenLayer}, Reaction::SkipTo, std::nullopt, kNextLayer));
  cases.push_back(onError(err::PrinterNotReady, anyLabel, Reaction::Retry,
                          common::plainMessage("打印机未准备好, 准备好后继续")));
  cases.push_back(onError(err::DeviceIoError, anyLabel, Reaction::Retry,
                          common::diskMessage("坏了！ 换块好盘后继续！")));
  cases.push_back(onError(err::DiskNotReady, anyLabel, Reaction::Retry,
                          common::diskMessage("没有准备好！ 准备好盘后继续！")));
  cases.push_back(onError(err::InputPastEnd, anyLabel, Reaction::NextStatement));
  cases.push_back(onError(common::anyError, anyLabel, Reaction::EndProgram,
                          common::genericMessage("错误类型为", " 错误语句")));
  return cases;
}

// Runs a pass; a retry box left with Cancel ends the program too, with its
// files closed (they belong to the pass's locals).
void runPass(ErrorFrame& frame, const std::function<void()>& body) {
  if (!frame.run(body)) throw common::EndProgramRequest{0};
}

std::vector<common::StratumOrderRecord> readLayers(ErrorFrame& frame, const common::ProjectPaths& paths) {
  return common::readStratumOrder(frame, paths.projectFilePath("DCSH"), {kStrata, kStrata}).layers;
}

std::vector<common::HoleNameRecord> readHoleNames(ErrorFrame& frame,
                                                  const common::ProjectPaths& paths) {
  frame.at(kHoleNames);
  std::vector<common::HoleNameRecord> names;
  frame.attempt([&] { names = common::readHoleNameList(paths.projectFilePath("KHZH")); });
  if (names.size() > kMaxHoleNames) names.resize(kMaxHoleNames);
  return names;
}

// Every layer's file is looked at before a pass writes anything: one that
// is there but cannot be read is named, and the pass is left (which ends
// the program).
void refuseUnreadableLayerFiles(ui::Dialogs& dialogs, ErrorFrame& frame, const common::ProjectPaths& paths,
                                const std::vector<common::StratumOrderRecord>& layers) {
  for (const common::StratumOrderRecord& layer : layers)
    if (common::refuseUnreadableLayerFile(dialogs, paths, "BGT", layer.code())) frame.leave();
}

std::string readProjectName(ErrorFrame& frame, const common::ProjectPaths& paths) {
  frame.at(kOpenProject);
  std::string name;
  frame.attempt(
      [&] { name = common::readProjectRecord(paths.projectFilePath("GCMC"), 3).projectName(); });
  return name;
}

// The layer's records, or nothing when its file is missing (the handler
// passes the layer over).
std::optional<std::vector<BlowCountRecord>> readLayerFile(ErrorFrame& frame,
                                                          const common::ProjectPaths& paths,
                                                          const std::string& layer) {
  frame.at(kOpenLayer);
  std::optional<TextReader> file;
  if (!frame.attempt([&] { file.emplace(TextReader::open(paths.keyedFilePath("BGT", layer))); })
           .done())
    return std::nullopt;
  frame.at(kReadRecords);
  std::vector<BlowCountRecord> records;
  frame.attempt([&] { records = readBlowCountRecords(*file); });
  frame.at(kCloseLayer);
  return records;
}

// SCBGTJJG as the second pass reads it: up to the "END" line; a line more
// than kMaxUncorrectedLines is error 9.
std::vector<common::LayerStatsRecord> readUncorrected(ErrorFrame& frame, const common::ProjectPaths& paths) {
  frame.at(kUncorrected);
  std::vector<common::LayerStatsRecord> lines;
  std::optional<TextReader> file;
  if (!frame.attempt([&] { file.emplace(TextReader::open(paths.projectFilePath("SCBGTJJG"))); })
           .done())
    return lines;
  while (!file->atEndOfFile()) {
    // The layer first: the END line's other items are not read.
    std::array<std::string, 8> items;
    frame.attempt([&] { items[0] = file->readItem(); });
    if (items[0] == "END") break;
    if (lines.size() == kMaxUncorrectedLines) {
      frame.raise(err::SubscriptOutOfRange, "SCBGTJJG");
      break;
    }
    // The seven items after the layer are numbers: an infinity's text among
    // them is refused as it is read.
    frame.attempt([&] { file->readRecord(std::span(items).subspan(1), {0, 1, 2, 3, 4, 5, 6}); });
    lines.push_back(common::LayerStatsRecord::fromItems(items));
  }
  return lines;
}

std::optional<common::LayerStatsRecord> uncorrectedOf(const std::vector<common::LayerStatsRecord>& lines,
                                              const std::string& layer) {
  std::optional<common::LayerStatsRecord> found;
  const std::string key = common::upperCase(layer);
  for (const common::LayerStatsRecord& u : lines)
    if (common::upperCase(u.layer) == key) found = u;
  return found;
}

// The END line and the commit of a pass's results file (none when its
// creation failed and the handler went on).
void closeResults(ErrorFrame& frame, std::optional<TextWriter>& results) {
  frame.at(kEndLine);
  frame.attempt([&] {
    if (results) results->rawLine(common::layerStatsEndLine(common::kSingleRecordEndItems));
  });
  frame.at(kFinish);
  frame.attempt([&] {
    // The results are built again by the next run.
    if (results) results->commit(common::Durability::Rebuildable);
  });
}

// "第" & layer & "层岩土名称: " & soil name & " 请输入确定承载力代码"
std::string soilCodeTitle(const std::string& layer, const std::string& soilName) {
  return "第" + layer + "层岩土名称: " + soilName + " 请输入确定承载力代码";
}

// The layer's soil-code question: a text without a number, an empty answer
// and Cancel give 0; a code outside the table is asked again.
double askSptSoilCode(ui::Dialogs& dialogs, const std::string& title, const common::SoilCodeTable& table) {
  const common::SoilCodePrompt question{sptSoilCodePrompt(), title, "1"};
  return question.askCode(dialogs, table);
}

}  // namespace

void scbgtjjg(ui::Dialogs& dialogs, SptStatState& state) {
  const common::ProjectPaths paths = state.paths();
  ErrorFrame frame(dialogs, paths.dataDir, passCases({}));
  runPass(frame, [&] {
    // The names are read as the package always read them; this pass uses
    // none. Its copy of the list stops at code 1000.
    frame.at(kSoilNames);
    frame.attempt([&] {
      common::SoilNameList::load(common::programFolderFile("YTGCHZK"), 1000,
                                 common::SoilNameList::kLastPosition);
    });
    const std::vector<common::StratumOrderRecord> layers = readLayers(frame, paths);
    state.projectName = readProjectName(frame, paths);
    readHoleNames(frame, paths);
    refuseUnreadableLayerFiles(dialogs, frame, paths, layers);

    frame.at(kCreateResults);
    std::optional<TextWriter> results;
    frame.attempt([&] { results.emplace(TextWriter::create(paths.projectFilePath("SCBGTJJG"))); });

    for (const common::StratumOrderRecord& layer : layers) {
      frame.at(kLayerSetUp);
      const std::string& currentLayer = layer.code();
      const auto records = readLayerFile(frame, paths, currentLayer);
      if (!records) continue;

      std::vector<common::ValuePair> sample;
      for (const BlowCountRecord& r : *records) {
        const BlowCount c = decodeBlowCount(r.countText);
        if (!c.excluded) sample.push_back({c.n, 1});
      }
      if (sample.empty()) continue;
      frame.at(label::kStatistics);
      common::LayerStatisticsResult s;
      frame.attempt([&] { s = common::LayerStatistics(std::move(sample), common::kBlowCountOptions); });
      if (s.count == 0) {
        dialogs.message(kNoStatistics);
        continue;
      }
      frame.at(kLayerLine);
      frame.attempt([&] {
        if (results) results->writeLine(common::LayerStatsRecord::fromResult(currentLayer, s).items());
      });
    }

    closeResults(frame, results);
  });
}

void secondPass(ui::Dialogs& dialogs, SptStatState& state) {
  const common::ProjectPaths paths = state.paths();
  ErrorFrame frame(dialogs, paths.dataDir, passCases({
      common::onError(err::FileNotFound, {kUncorrected}, Reaction::NextStatement),
  }));
  const std::vector<std::string>& codeNames = sptSoilCodeNames();
  const common::SoilCodeTable codeTable(codeNames);

  runPass(frame, [&] {
    frame.at(kSoilNames);
    common::SoilNameList soilNames(15000);
    frame.attempt([&] {
      soilNames = common::SoilNameList::load(common::programFolderFile("YTGCHZK"), 999, 15000);
    });
    const std::vector<common::StratumOrderRecord> layers = readLayers(frame, paths);
    state.layerCount = static_cast<int>(layers.size());
    state.projectName = readProjectName(frame, paths);

    LayerRunSettings settings;
    for (const common::HoleNameRecord& pair : readHoleNames(frame, paths))
      settings.holeNames.emplace(pair.hole, pair.displayName);
    const std::vector<common::LayerStatsRecord> uncorrected = readUncorrected(frame, paths);
    refuseUnreadableLayerFiles(dialogs, frame, paths, layers);

    frame.at(kOutputMode);
    state.outputMode = dialogs.inputBox(kOutputModePrompt, kOutputModeTitle, "2");

    frame.at(kCreateResults);
    std::optional<TextWriter> results;
    frame.attempt([&] { results.emplace(TextWriter::create(paths.projectFilePath("BGTJJG"))); });

    // Every question comes before any record is read; a layer not asked
    // has code 0.
    std::vector<double> soilCodes(layers.size(), 0);
    common::SoilNameLookup lookup(soilNames);
    for (size_t i = 0; i < layers.size(); ++i) {
      frame.at(kAskCodes);
      const std::string& currentLayer = layers[i].code();
      frame.attempt([&] {
        // Only a layer with its file is asked; the file itself is read later.
        const std::string layerFile = paths.keyedFilePath("BGT", currentLayer);
        if (!common::regularFileExists(layerFile)) throw common::ProgramError(err::FileNotFound, layerFile);
        const std::string soilName = lookup(layers[i].rockSoilCode());
        soilCodes[i] = askSptSoilCode(dialogs, soilCodeTitle(currentLayer, soilName), codeTable);
      });
    }

    settings.regionCode = state.regionCode;
    settings.rodCorrectionTable = state.rodCorrectionTable;
    settings.outputMode = state.outputMode;
    settings.holeNameCase = state.holeNameCase;
    state.table = common::StatTable(kSptStatColumns);
    for (size_t i = 0; i < layers.size(); ++i) {
      frame.at(kLayerSetUp);
      const int layerIndex = static_cast<int>(i + 1);
      const std::string& currentLayer = layers[i].code();
      LayerInput input;
      input.layer = currentLayer;
      input.soilCode = soilCodes[i];
      input.soilCodeName = codeTable.nameOf(soilCodes[i]);
      input.uncorrected = uncorrectedOf(uncorrected, currentLayer);
      auto records = readLayerFile(frame, paths, currentLayer);
      if (!records) continue;
      input.records = std::move(*records);

      LayerOutcome outcome;
      frame.attempt([&] {
        outcome = addLayerRows(state.table, input, settings, [&](int l) { frame.at(l); });
      });
      if (outcome.kind == LayerOutcome::NoStatistics) dialogs.message(kNoStatistics);
      if (outcome.kind != LayerOutcome::Rows) continue;
      state.table.setLayerRows(layerIndex, outcome.firstRow, outcome.lastRow);
      frame.at(kLayerLine);
      frame.attempt([&] {
        if (results) results->writeLine(outcome.line.items());
      });
    }

    closeResults(frame, results);
  });
}

void bgtjczl(ui::Dialogs& dialogs, SptStatState& state) {
  secondPass(dialogs, state);
  SCEXCELWJ(dialogs, state);
}

}  // namespace blowstat
