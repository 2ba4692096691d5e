#pragma once
// What Liqsand's three word-processor reports share: the points they
// report, their two frames (notice, title, hole-name matching), the heading
// values from the grid window's state and the print driver that runs a
// report from its frame to its delivery.

#include <functional>
#include <vector>

#include "common/error_frame.h"
#include "liqsand/data/liquefaction_state.h"
#include "liqsand/reports/word_report_opening.h"
#include "ui/dialogs.h"

namespace liqsand {

// The number of points the reports take from the table: the rows before the
// first row whose hole and layer are both empty, at most 2900, as a save
// would write them. The grid has just been copied into the table, so this
// is what the user sees, saved or not.
int reportPointCount(const LiquefactionTable& table);

// "砂(粉)土液化判别成果表" (both discrimination tables): exact hole names.
WordReportKind discriminationReportKind();
// "砂(粉)土液化指数计算成果表": hole names without regard to case.
WordReportKind indexReportKind();

// The heading values as the state holds them (the project name comes from
// the opening itself).
WordReportHeading wordReportHeading(const LiquefactionState& state);

// How a report's failure table words its disk boxes (after "数据盘" &
// DataDir) and whether it tries device time-outs and faults (24, 25) again
// silently, at most three times, or ends on them as on any other error.
struct DiskWording {
  const char* broken = "";    // 57
  const char* notReady = "";  // 71
  bool retriesDevice = false;
};

// What differs between the reports' drivers: the frame, the statement
// labels of the driver's steps and the wording of the failure table.
struct WordReportSteps {
  WordReportKind kind;
  int openProjectNameLabel = 0;  // GCMC is opened, read and closed in one step
  int readHoleNamesLabel = 0;
  int bodyLabel = 0;  // the notice and the new document, where the body begins
  DiskWording disk;
};

// The failure table of a report, in the order its cases are tried: a
// missing GCMC shows "没有工程名称数据" and ends the program; a missing KHZH
// goes on with no names; 24 and 25 as the wording says; 57 and 71 show
// their disk box and try again; 62 goes on; anything else shows "错误类型为"
// & error & " 错误语句" & label and ends the program.
std::vector<common::ErrorCase> wordReportFailureCases(const WordReportSteps& steps);

// Writes a report's body into the document after its heading, with the
// hole names read for it.
using WordReportBody = std::function<void(common::ErrorFrame&, office::WordTableReport&,
                                          const office::HoleNameLookup&)>;

// A report from the grid window, after the grid has been copied into the
// table: inside one error frame of the steps' failure table, the project
// name (kept in the state), the hole names, the notice, a new document with
// the state's heading and the body. A body run to its end is saved and
// handed to the desktop; once it is saved the program ends
// (common::EndProgramRequest). A case that leaves, a declined replacement or
// a failed save (its message shown) returns to the grid window.
void printWordReport(ui::Dialogs& dialogs, LiquefactionState& state, const WordReportSteps& steps,
                     const WordReportBody& body);

// A centred grid table in place of the last paragraph, one column for each
// header text, with the header as its first row; returns its number.
int startGridTable(office::WordTableReport& doc, const std::vector<std::string>& header);

}  // namespace liqsand
