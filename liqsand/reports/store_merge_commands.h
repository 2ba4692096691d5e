#pragma once
// The grid window's two commands over the SPT store: ML(5) (the results
// workbook, which ends the program) and ML(10) (the tab-separated export,
// after which the window stays). The window has copied its grid into the
// state's point table before it calls them.

#include <functional>

#include "liqsand/data/liquefaction_state.h"
#include "ui/dialogs.h"

namespace liqsand {

// Saves the point table (JZBGYHSJ) and recounts it; a save that fails
// reports its failure itself and gives false, and the command stops there.
using PointTableSave = std::function<bool()>;

// "打印液化判别及液化指数计算表(EXCEL)": the save, then
// BuildLiquefactionIndexSheet. Ends the program (EndProgramRequest) after
// the saved workbook or "没有数据！"; returns to the window otherwise.
void ML5(ui::Dialogs& dialogs, LiquefactionState& state, const PointTableSave& save);

// "生成宁夏液化计算数据": the save, then ExportNingxiaLiquefactionData.
// Returns true when the text file and the workbook were written.
bool ML10(ui::Dialogs& dialogs, LiquefactionState& state, const PointTableSave& save);

}  // namespace liqsand
