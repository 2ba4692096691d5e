#pragma once
// The double-bridge statistics and bearing-capacity run ("双桥静探分层统计及
// 承载力计算(&S)"): SQTJJG is recomputed from the layer files, read back, the
// soil code of every layer asked, and each layer with qc values laid out as
// a nine-row block of qc, fs, bearing capacity and moduli. The table then
// goes to the workbook report.

#include <functional>
#include <string>

#include "common/paths.h"
#include "common/stat_row_block.h"
#include "ui/dialogs.h"

namespace conetrak {

struct DoubleBridgeRunResult {
  // False when the run stopped on a failure (after its message): nothing
  // more follows and the menu window stays.
  bool completed = false;
  // The table of this run: rows 1 .. rowCount(), columns 1 to 16, and the
  // first and last row of each block by the layer's position in SQTJJG (a
  // position without a block has 0 in both).
  common::StatTable table;
  std::string projectName;
  common::ProjectPaths paths;
};

// Everything after SQTJJG is written, up to the workbook: the project name
// (GCMC), the hole names, the layers of SQTJJG (qc and fs lines), the
// soil-code questions, the user formulas and the table. A missing GCMC shows
// "没有工程名称数据" and ends the program (common::EndProgramRequest); any
// other failure shows the run's message and gives completed = false.
DoubleBridgeRunResult doubleBridgeStatistics(ui::Dialogs& dialogs,
                                             const common::ProjectPaths& paths);

// Fills, saves and hands over the workbook of a completed run, and ends the
// program after "没有数据！" or the saved workbook.
using DoubleBridgeReport = std::function<void(ui::Dialogs&, const DoubleBridgeRunResult&)>;

// The menu button: the hand-off record read, rewritten as it stands and read
// again; SQTJJG recomputed; the run; `report`. A failure on the way returns
// to the menu after its message.
void doubleBridgeCommand(ui::Dialogs& dialogs, const DoubleBridgeReport& report);

// The menu button with the workbook on the double-bridge template as its
// report (office::statTableWorkbook: "没有数据！" for a table without rows,
// else "双桥静力触探分层统计及承载力表" & ext & ".xlsx" saved and handed to the
// desktop; either ends the program; a workbook that could not be made or
// was not to replace an existing one returns to the menu).
void doubleBridgeCommand(ui::Dialogs& dialogs);

}  // namespace conetrak
