#include "point_file.h"

#include <algorithm>
#include <cmath>

#include "common/errors.h"
#include "common/gbk.h"
#include "common/gbk_text_refusal.h"
#include "common/numbers.h"
#include "common/text_records.h"
#include "liqsand/data/point_grid.h"
#include "liqsand/data/site_parameters.h"

namespace liqsand {

using common::ProgramError;
using common::err::InputPastEnd;

bool readPointFile(const std::string& path, LiquefactionTable& table) {
  common::TextReader reader = common::TextReader::open(path);
  // Rows are read in place: a reload reuses the texts' storage, and a record
  // cut short keeps the row's earlier texts.
  size_t count = 0;
  bool truncated = false;
  while (!reader.atEndOfFile()) {
    if (count == static_cast<size_t>(kPointCapacity)) {
      truncated = true;
      break;
    }
    if (count == table.size()) table.emplace_back();
    try {
      reader.readRecord(table[count]);
    } catch (const ProgramError& e) {
      if (e.number() != InputPastEnd) throw;
    }
    ++count;
  }
  table.resize(count);
  return truncated;
}

std::string pointFileLoadCapacityMessage(const std::string& path) {
  const std::string capacity = std::to_string(kPointCapacity);
  return "数据文件" + path + "中的数据点超过" + capacity + "个，只读入前" + capacity + "个!存盘时只保存这" + capacity +
         "个数据点!";
}

std::string pointRecordLines(const LiquefactionPointRecord& p) {
  std::string out;
  auto line = [&](int from, int to) {
    for (int k = from; k <= to; ++k) {
      if (k > from) out += ',';
      out += p[k];
    }
    out += "\r\n";
  };
  line(0, 2);
  line(3, 6);
  line(7, 10);
  line(11, 14);
  return out;
}

double SampleLength(std::string_view code) {
  const double v = common::NumberValue(code);
  if (v == 1) return 0.15;
  if (v == 2) return 0.2;
  if (v == 3) return 0.25;
  if (v == 4) return 0.3;
  return v / 100;
}

int MaxDepth(std::string_view maxDepthText) {
  const double rounded = common::RoundHalfEven(common::NumberValue(maxDepthText));
  if (!(rounded >= -32768 && rounded <= 32767))
    throw ProgramError(common::err::Overflow, std::string(maxDepthText));
  return static_cast<int>(rounded);
}

void readSiteParametersInto(const std::string& path, LiquefactionState& state) {
  const SiteParameters site = readSiteParameters(path);
  state.maxDepthText = site.maxDepth;
  state.waterDepth = common::NumberValue(site.boxes[0]);
  state.siteWaterDepth = state.waterDepth;
  state.checkedLayers.clear();
  for (int i = 1; i < kN0Box; ++i)
    if (!site.boxes[i].empty()) state.checkedLayers.push_back(site.boxes[i]);
  state.referenceBlowCount = site.boxes[kN0Box];
  state.seismicIntensity = site.intensity;
  state.holeFilter.clear();
  for (const std::string& hole : site.holeCodes)
    if (!hole.empty()) state.holeFilter.push_back(hole);
}

const char* pointFieldCaption(int field) {
  static const char* const captions[kPointFieldCount] = {
      "孔号", "层号", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
      "临界击数Ncr(击)", "判别计算", "ILEi", "ILE", "Di代表深度区段", "第14项", "第15项"};
  if (const char* number = numberColumnName(field + kGridFixedCols)) return number;
  return captions[field];
}

std::optional<std::string> pointTextRefusal(const LiquefactionTable& table, size_t points,
                                            const std::string& file) {
  for (size_t i = 0; i < std::min(points, table.size()); ++i)
    for (int k = 0; k < kPointFieldCount; ++k)
      if (const std::string bad = common::firstNonGbkCharacter(table[i][k]); !bad.empty())
        return common::notGbkTextMessage("第" + std::to_string(i + 1) + "个数据点的“" + pointFieldCaption(k) + "”",
                                         file, bad);
  return std::nullopt;
}

std::optional<std::string> leadingQuoteRefusal(const LiquefactionTable& table, size_t points) {
  for (size_t i = 0; i < std::min(points, table.size()); ++i)
    for (int k = 0; k < kPointFieldCount; ++k)
      if (table[i][k].starts_with('"'))
        return "第" + std::to_string(i + 1) + "个数据点的“" + pointFieldCaption(k) + "”以双引号(\")开头，不能存盘，请改正！";
  return std::nullopt;
}

size_t saveStopIndex(const LiquefactionTable& table) {
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i][kHoleCode].empty() && table[i][kLayerCode].empty()) return i;
  return table.size();
}

bool confirmDroppedPoints(ui::Dialogs& dialogs, size_t stopPoint, int dropped, bool stopPointFilled,
                          DroppedBy by) {
  const std::string question = "第" + std::to_string(stopPoint) + "个数据点的孔号和层号均为空，" +
                               (stopPointFilled ? "该点及其后共" : "其后的") + std::to_string(dropped) +
                               (by == DroppedBy::Save ? "个数据点将不被保存，是否继续存盘?"
                                                      : "个数据点将不被打印，是否继续?");
  return dialogs.messageBox(question, ui::Buttons::YesNo, ui::Icon::Question, std::nullopt) == ui::Button::Yes;
}

bool SaveLiquefactionTable(ui::Dialogs& dialogs, LiquefactionState& state) {
  // At most 2900 points: every table is read, copied or calculated within
  // that capacity.
  const size_t stop = saveStopIndex(state.table);
  if (const auto refusal = leadingQuoteRefusal(state.table, stop)) {
    dialogs.message(*refusal);
    return false;
  }
  std::string text;
  for (size_t i = 0; i < stop; ++i) text += pointRecordLines(state.table[i]);
  try {
    common::TextWriter writer = common::TextWriter::create(state.dataFilePath);
    if (!text.empty()) {
      text.resize(text.size() - 2);  // rawLine adds the last line end
      writer.rawLine(text);
    }
    writer.commit();
  } catch (const ProgramError& e) {
    dialogs.message("无法保存文件" + state.dataFilePath + "：" + common::errorCauseText(e.number()));
    return false;
  } catch (const common::NotGbkError& e) {
    dialogs.message(pointTextRefusal(state.table, stop, state.dataFilePath).value_or(e.message()));
    return false;
  }
  state.table.resize(stop);
  state.unsavedEdits = false;
  return true;
}

}  // namespace liqsand
