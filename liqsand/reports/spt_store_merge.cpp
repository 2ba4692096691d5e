#include "liqsand/reports/spt_store_merge.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/file_names.h"
#include "common/file_reading.h"
#include "common/liquefaction_index.h"
#include "common/numbers.h"
#include "common/project_files.h"
#include "common/project_info.h"
#include "common/trimmed.h"
#include "liqsand/data/site_parameters.h"
#include "liqsand/data/spt_calculation.h"

namespace liqsand {

namespace {

using common::FormattedNumber;
using common::NumberValue;
using common::Reaction;
using common::upperCase;

// dcsh and dcshA name at most this many layers.
constexpr size_t kLayerListLimit = 200;

// Appends the upper-cased text to `key` with its length in front, so that
// no two triples give the same key.
void appendKeyPart(std::string& key, std::string_view part) {
  key += std::to_string(part.size());
  key += ':';
  for (char ch : part) key += upperCase(ch);
}

// Pairs of merge cell and store item (from 0) that a record without a point
// fills: hole, layer, depth interval, soil name, measured count.
constexpr std::pair<int, int> kStoreCells[] = {{0, 0}, {2, 7}, {3, 2}, {4, 6}, {6, 4}};
// Pairs of merge cell and display-row column that a matched record takes
// from its point; di and wi (cells 11 and 12) only for a point not judged
// "不液化".
constexpr std::pair<int, int> kPointCells[] = {
    {0, 0}, {2, 1},  {3, 2},   {4, 3},   {5, 4},   {6, 5},  {8, 6},
    {9, 7}, {10, 8}, {13, 11}, {14, 12}, {15, 13}, {16, 14}};

// The join key of a hole, layer and depth text, built into `key` (whose
// storage is reused from record to record).
void joinKey(std::string& key, std::string_view hole, std::string_view layer,
             std::string_view depth) {
  key.clear();
  appendKeyPart(key, hole);
  appendKeyPart(key, layer);
  appendKeyPart(key, depth);
}

}  // namespace

void forEachSptStoreRecord(common::TextReader& reader,
                           const std::function<void(const SptStoreRecord&)>& take) {
  SptStoreRecord record;
  while (!reader.atEndOfFile()) {
    for (std::string& item : record) item.clear();
    bool cutShort = false;
    try {
      reader.readRecord(record);
    } catch (const common::ProgramError& e) {
      if (e.number() != common::err::InputPastEnd) throw;
      cutShort = true;
    }
    if (cutShort && record[0].empty()) break;
    take(record);
  }
}

std::optional<std::vector<std::string>> readLayerList(common::ErrorFrame& frame, const std::string& path) {
  const common::StratumOrder order =
      common::readStratumOrder(frame, path, {kReadLayers, kReadLayers, kLayerListLimit, true});
  if (order.path.empty()) return std::nullopt;
  std::vector<std::string> layers;
  for (const common::StratumOrderRecord& r : order.layers) layers.push_back(r.code());
  return layers;
}

std::vector<std::string> readStratumNames(common::TextReader& reader) {
  std::vector<std::string> names;
  for (const common::Record<5>& r : common::readRecordList<5>(reader)) {
    if (names.size() == kLayerListLimit) break;
    names.push_back(r[0]);
  }
  return names;
}

std::string depthIntervalText(double depth) {
  return FormattedNumber(depth, "#0.00") + "-" + FormattedNumber(depth + 0.3, "#0.00");
}

std::vector<IndexRow> buildIndexTable(const LiquefactionTable& points,
                                      const std::vector<std::string>& layers,
                                      const std::vector<std::string>& soilNames, int maxDepth) {
  // Upper-cased layer code -> the soil name at the first entry of that code.
  std::unordered_map<std::string, std::string> soilOfLayer;
  for (size_t k = 0; k < layers.size(); ++k)
    soilOfLayer.emplace(upperCase(layers[k]), k < soilNames.size() ? soilNames[k] : std::string());

  std::vector<IndexRow> index(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const LiquefactionPointRecord& p = points[i];
    IndexRow& row = index[i];
    row[0] = p[kHoleCode];
    row[1] = p[kLayerCode];
    row[2] = depthIntervalText(NumberValue(p[kTestDepth]));
    if (auto it = soilOfLayer.find(upperCase(p[kLayerCode])); it != soilOfLayer.end())
      row[3] = it->second;
    row[4] = positiveText(NumberValue(p[kClayContent]), "#0.00");
    row[5] = FormattedNumber(NumberValue(p[kBlowCount]), "#0.0");
    row[6] = FormattedNumber(NumberValue(p[kGroundwater]), "#0.00");
    row[7] = FormattedNumber(NumberValue(p[kCriticalBlowCount]), "#0.0");
    row[8] = p[kJudgement];
    row[9] = FormattedNumber(NumberValue(p[kIntervalThickness]), "#0.00");
    row[10] = positiveText(common::WeightWi(NumberValue(p[kIntervalMiddle]), maxDepth), "#0.00");
    row[11] = positiveText(NumberValue(p[kIndexShare]), "#0.00");
    // The hole's index stands on its last point: the next point's hole
    // differs, compared with case (past the table's end is an empty hole).
    const std::string& nextHole = i + 1 < points.size() ? points[i + 1][kHoleCode] : std::string();
    if (nextHole != p[kHoleCode]) {
      const double holeIndex = NumberValue(p[kHoleIndex]);
      row[12] = positiveText(holeIndex, "#0.00");
      row[13] = common::LiquefactionGrade(holeIndex, maxDepth);
    }
    if (p[kJudgement].find(kLiquefiable) != std::string::npos) row[14] = p[kIntervalText];
  }
  return index;
}

const MergeCells& mergeTitles() {
  static const MergeCells titles = {
      "孔号",     "试验编号", "层号",     "试验深度", "岩土名称", "粘粒含量",
      "标贯实测击数", "标贯修正击数", "地下水位", "临界击数", "液化判别", "di(m)",
      "权函数wi", "ILEi",     "ILE",      "液化等级", "液化区段"};
  return titles;
}

SptMergeRow::SptMergeRow(const MergeCells& cells, bool matched) : matched(matched) {
  size_t length = 0;
  for (const std::string& text : cells) length += text.size();
  texts_.reserve(length);
  for (int c = 0; c < kMergeColumns; ++c) {
    texts_ += cells[c];
    ends_[c] = static_cast<uint32_t>(texts_.size());
  }
}

MergeCells SptMergeRow::cells() const {
  MergeCells cells;
  for (int c = 0; c < kMergeColumns; ++c) cells[c] = cell(c);
  return cells;
}

SptStoreJoin::SptStoreJoin(const std::vector<IndexRow>& index) : index_(index) {
  firstPoint_.reserve(index.size());
  for (size_t j = 0; j < index.size(); ++j) {
    joinKey(key_, index[j][0], index[j][1], index[j][2]);
    firstPoint_.emplace(key_, j);
  }
}

void SptStoreJoin::add(const SptStoreRecord& r, std::vector<SptMergeRow>& rows) {
  sequence_ = common::equalsIgnoringCase(r[0], previousHole_) ? sequence_ + 1 : 1;
  previousHole_ = r[0];

  MergeCells& c = cells_;
  for (std::string& text : c) text.clear();
  c[1] = std::to_string(sequence_);
  c[7] = r[5];
  joinKey(key_, r[0], r[7], r[2]);
  auto it = firstPoint_.find(key_);
  if (it == firstPoint_.end()) {
    for (const auto& [cell, item] : kStoreCells) c[cell] = r[item];
    rows.emplace_back(c, false);
    return;
  }
  const IndexRow& p = index_[it->second];
  for (const auto& [cell, column] : kPointCells) c[cell] = p[column];
  if (common::trimmed(p[8]) != kNotLiquefiable) {
    c[11] = p[9];
    c[12] = p[10];
  }
  rows.emplace_back(c, true);
}

const char* mergeCellSource(const SptMergeRow& row, int column) {
  if (column == 7) return "BGSJK";
  if (!row.matched) {
    for (const auto& [cell, item] : kStoreCells)
      if (cell == column) return "BGSJK";
    return nullptr;
  }
  // The display row's soil name is dcshA's; its hole, layer, judgement and
  // interval are the point's texts as they stand.
  if (column == 4) return "dcshA";
  for (const auto& [cell, point] : kPointCells)
    if (cell == column) return "JZBGYHSJ";
  return nullptr;
}

std::vector<common::ErrorCase> sptStoreMergeFailureCases() {
  using common::err::DeviceIoError;
  using common::err::DiskNotReady;
  using common::err::FileNotFound;
  using common::err::InputPastEnd;
  return {
      common::onError(FileNotFound, {kReadLayers}, Reaction::SkipTo,
                      common::plainMessage(kNoLayerOrder), kReadProjectName),
      // The soil names only fill a column: without dcshA the run goes on.
      common::onError(FileNotFound, {kReadSoilNames}, Reaction::NextStatement),
      common::onError(FileNotFound, {kReadProjectName}, Reaction::EndProgram,
                      common::plainMessage(kNoProjectName)),
      common::onError(FileNotFound, {kMergeStore}, Reaction::Leave,
                      common::plainMessage(kNoSptStore)),
      common::onError(DeviceIoError, common::anyLabel, Reaction::Retry,
                      common::diskMessage("坏了！   换块好盘后继续！")),
      common::onError(DiskNotReady, common::anyLabel, Reaction::Retry,
                      common::diskMessage("没有准备好！")),
      common::onError(InputPastEnd, common::anyLabel, Reaction::NextStatement),
      common::onError(common::anyError, common::anyLabel, Reaction::EndProgram,
                      common::genericMessage("错误类型为", " 错误语句")),
  };
}

bool runSptStoreMerge(ui::Dialogs& dialogs, LiquefactionState& state, const MergeOutput& output) {
  const common::ProjectPaths paths = state.paths();

  common::ErrorFrame frame(dialogs, paths.dataDir, sptStoreMergeFailureCases());

  return frame.run([&] {
    std::vector<std::string> layers, soilNames;
    // Without the layer list the soil names have nothing to belong to.
    if (auto layerList = readLayerList(frame, paths.projectFilePath("dcsh"))) {
      layers = std::move(*layerList);
      frame.at(kReadSoilNames);
      frame.attempt([&] {
        common::TextReader reader = common::TextReader::open(paths.projectFilePath("dcshA"));
        soilNames = readStratumNames(reader);
      });
    }

    frame.at(kReadProjectName);
    frame.attempt([&] {
      state.projectName =
          common::readProjectRecord(paths.projectFilePath("GCMC"), 2).projectName();
    });

    frame.at(kBuildIndex);
    SptMergeResult result;
    frame.attempt([&] {
      state.maxDepth = MaxDepth(state.maxDepthText);
      result.index = buildIndexTable(state.table, layers, soilNames, state.maxDepth);
    });

    frame.at(kMergeStore);
    frame.attempt([&] {
      std::string path;
      const std::string bytes = common::readFileBytes(paths.projectFilePath("BGSJK"), &path);
      common::TextReader reader = common::TextReader::fromBytes(bytes, std::move(path));
      SptStoreJoin join(result.index);
      result.rows.clear();
      // A record takes a line at least: room for all rows at once.
      result.rows.reserve(std::count(bytes.begin(), bytes.end(), '\n') + 1);
      forEachSptStoreRecord(reader, [&](const SptStoreRecord& r) { join.add(r, result.rows); });
    });

    frame.at(kMergeOutput);
    output(result, [&](const std::function<void()>& statement) {
      frame.at(kMergeOutput);
      return frame.attempt(statement).done();
    });
  });
}

}  // namespace liqsand
