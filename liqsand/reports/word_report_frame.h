#pragma once
// What Liqsand's three word-processor reports share: the points they
// report, their two frames (notice, title, hole-name matching), the heading
// values from the grid window's state and the end of a report.

#include "liqsand/data/liquefaction_state.h"
#include "office/word_report_opening.h"
#include "ui/dialogs.h"

namespace liqsand {

// The number of points the reports take from the table: the rows before the
// first row whose hole and layer are both empty, at most 2900, as a save
// would write them. The grid has just been copied into the table, so this
// is what the user sees, saved or not.
int reportPointCount(const LiquefactionTable& table);

// "砂(粉)土液化判别成果表" (both discrimination tables): exact hole names.
office::WordReportKind discriminationReportKind();
// "砂(粉)土液化指数计算成果表": hole names without regard to case.
office::WordReportKind indexReportKind();

// The heading values as the state holds them (the project name comes from
// the opening itself).
office::WordReportHeading wordReportHeading(const LiquefactionState& state);

// Saves the finished document and hands it to the desktop; once it is saved
// the program ends (common::EndProgramRequest). A declined replacement or a
// failed save (its message shown) returns to the grid window.
void deliverAndEnd(ui::Dialogs& dialogs, const office::WordReportOpening& opening);

}  // namespace liqsand
