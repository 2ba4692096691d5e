#include "spt_liquefaction_check.h"

#include <algorithm>
#include <string>

#include "common/errors.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "liqsand/data/point_table_writer.h"
#include "liqsand/data/spt_calculation.h"

namespace liqsand {

int calculationPointCount(const LiquefactionTable& gridRows) {
  const int rows = std::min(static_cast<int>(gridRows.size()), kPointCapacity);
  for (int r = 0; r < rows; ++r) {
    const LiquefactionPointRecord& p = gridRows[r];
    if (p[kHoleCode].empty() && p[kLayerCode].empty() && p[kTestDepth].empty()) return r;
  }
  return rows;
}

bool SptLiquefactionCheck(LiquefactionState& state, const LiquefactionTable& gridRows, ui::Dialogs& dialogs,
                          const std::function<void(const LiquefactionTable&)>& showResults) {
  state.maxDepth = maxDepthFromText(state.maxDepthText);
  const int count = calculationPointCount(gridRows);
  if (count < 1) return false;

  LiquefactionTable points(gridRows.begin(), gridRows.begin() + count);
  for (int r = 0; r < count && r < state.pointCount(); ++r) {
    points[r][kUnused13] = state.table[r][kUnused13];
    points[r][kUnused14] = state.table[r][kUnused14];
  }
  const CalculationParams params{common::NumberValue(state.referenceBlowCount),
                                 state.seismicIntensity, state.maxDepth};
  state.waterDepth = calculatePoints(points, params);
  state.table = std::move(points);
  if (showResults) showResults(state.table);

  const std::string path = state.dataFilePath.empty()
                               ? state.paths().projectFilePath("JZBGYHSJ")
                               : state.dataFilePath;
  std::string failure;
  try {
    state.table.resize(writePointFile(path, state.table));
    return true;
  } catch (const common::ProgramError& e) {
    failure = common::errorCauseText(e.number());
  } catch (const common::NotGbkError& e) {
    failure = e.message();
  }
  dialogs.messageBox("文件" + path + "没有存盘：" + failure + "。原文件没有改动！", ui::Buttons::Ok,
                     ui::Icon::Warning, "错误");
  return false;
}

}  // namespace liqsand
