/*
 * Checks the point table and writes it to the point file. SaveLiquefactionTable finds the stopping
 * point with saveStopIndex and refuses a field that starts with a double quote before anything is
 * written. It then builds four lines per point with pointRecordLines and writes them through a
 * TextWriter that commits the file. On a GBK failure, pointTextRefusal names the offending field.
 * confirmDroppedPoints asks the question before a save or a print leaves filled points out.
 */
#include "point_save.h"

#include <algorithm>

#include "common/errors.h"
#include "common/gbk.h"
#include "common/gbk_text_refusal.h"
#include "common/text_records.h"
#include "liqsand/data/point_file.h"
#include "liqsand/data/point_grid.h"

namespace liqsand {

using common::ProgramError;

std::optional<std::string> pointTextRefusal(const LiquefactionTable& table, size_t points,
                                            const std::string& file) {
  // The loop is bounded by the table's size as well as by `points`.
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
  // Example: stopPoint 5, filled, with 3 dropped asks whether to go on although the 3 points from
  // point 5 onwards will not be saved.
  const std::string question = "第" + std::to_string(stopPoint) + "个数据点的孔号和层号均为空，" +
                               (stopPointFilled ? "该点及其后共" : "其后的") + std::to_string(dropped) +
                               (by == DroppedBy::Save ? "个数据点将不被保存，是否继续存盘?"
                                                      : "个数据点将不被打印，是否继续?");
  // Any answer other than Yes counts as No.
  return dialogs.messageBox(question, ui::Buttons::YesNo, ui::Icon::Question, std::nullopt) == ui::Button::Yes;
}

bool SaveLiquefactionTable(ui::Dialogs& dialogs, LiquefactionState& state) {
  // At most 2900 points: every table is read, copied or calculated within
  // that capacity.
  const size_t stop = saveStopIndex(state.table);
  // The quote check runs before the writer is created, so a refusal leaves the file untouched.
  if (const auto refusal = leadingQuoteRefusal(state.table, stop)) {
    dialogs.message(*refusal);
    return false;
  }
  std::string text;
  for (size_t i = 0; i < stop; ++i) text += pointRecordLines(state.table[i]);
  try {
    common::TextWriter writer = common::TextWriter::create(state.dataFilePath);
    if (!text.empty()) {
      // An empty table writes no line, and the committed file is then empty.
      text.resize(text.size() - 2);  // rawLine adds the last line end
      writer.rawLine(text);
    }
    writer.commit();
  } catch (const ProgramError& e) {
    dialogs.message("无法保存文件" + state.dataFilePath + "：" + common::errorCauseText(e.number()));
    return false;
  } catch (const common::NotGbkError& e) {
    // When no field of the saved points is found, the writer's own message is shown.
    dialogs.message(pointTextRefusal(state.table, stop, state.dataFilePath).value_or(e.message()));
    return false;
  }
  // The table is cut only after a successful commit, so a failed save keeps every point.
  state.table.resize(stop);
  state.unsavedEdits = false;
  return true;
}

}  // namespace liqsand
