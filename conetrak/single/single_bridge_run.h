#pragma once
// The single-bridge statistics and bearing-capacity run ("单桥静探分层统计及
// 承载力计算(&N)"): per layer of the stratum order that has a DQT file (a
// hole's raw sounding file under that name is none), the soil code is
// asked, the ps values of its holes reduced to statistics, written to DQTJJG
// and laid out as a nine-row block of the result table with bearing
// capacity and moduli. The table then goes to the workbook report.

#include <string>

#include "common/error_frame.h"
#include "common/paths.h"
#include "common/stat_row_block.h"
#include "ui/dialogs.h"

namespace conetrak {

struct SingleBridgeRunResult {
  // False when the run stopped on a failure (after its message): nothing
  // more follows and the menu window stays.
  bool completed = false;
  // The table of this run: rows 1 .. rowCount(), columns 1 to 15, and one
  // block (first and last row) per layer with statistics, numbered from 1.
  common::StatTable table;
  std::string projectName;
  common::ProjectPaths paths;
};

// Everything of the run before the workbook: hand-off record, rock and soil
// names, stratum order, project name, hole names, user formulas, the empty
// text file "单桥统计结果", the soil-code questions, the layer statistics,
// DQTJJG (written whole at the end) and the table. A failure shows the
// run's message and gives completed = false; so does a layer's DQT file
// that is there but cannot be read (common::refuseUnreadableLayerFile),
// named before the text file or DQTJJG is written.
SingleBridgeRunResult singleBridgeStatistics(ui::Dialogs& dialogs);

// The menu button: the run, then its workbook on the single-bridge template
// (office::statTableWorkbook: "没有数据！" for a table without rows, else
// "单桥静力触探分层统计及承载力表" & ext & ".xlsx" saved and handed to the
// desktop; either ends the program). A run stopped on a failure, a workbook
// that could not be made or was not to replace an existing one returns to
// the menu.
void singleBridgeCommand(ui::Dialogs& dialogs);

// The project name of GCMC (a record of `items` items), after which the hole
// names are read as every run of the package reads them; the bridge tables
// print none. The reads are the steps `openLabel` and `holeNamesLabel`.
std::string readBridgeProjectName(common::ErrorFrame& frame, const common::ProjectPaths& paths,
                                  size_t items, int openLabel, int holeNamesLabel);

// The hole limit of one layer, and the message shown when a layer exceeds
// it (the layer is left out, the others go on).
inline constexpr size_t kMaxLayerHoles = 1000;
inline constexpr const char* kTooManyHoles = "单桥静探孔数超过容许最大值[1000],程序已无法进行计算!";

}  // namespace conetrak
