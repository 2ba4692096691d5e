#pragma once
// The liquefaction index table "砂(粉)土液化指数计算成果表": for every hole run
// of the point table (consecutive points with the same hole key, compared
// exactly) a centred title, the run's groundwater line, an 11-column grid
// table with one row per point, and the hole's liquefaction grade.

#include <string>
#include <vector>

#include "liqsand/data/liquefaction_state.h"
#include "liqsand/data/spt_calculation.h"
#include "liqsand/reports/word_report_frame.h"
#include "office/hole_name_lookup.h"
#include "office/word_table_report.h"
#include "ui/dialogs.h"

namespace liqsand {

// The strength ratio Fle = N / Ncr, at most 1, as "#0.00"; "" when Ncr is 0.
std::string strengthRatioText(double n, double ncr);


std::vector<std::string> indexTableHeader();

// The 11 cells of one point: layer when not empty; start depth > 0 "#0.00";
// clay > 0 "#0.0"; N > 0 "#0.00"; Ncr > 0 "#0.00"; Fle = N / Ncr, at most
// 1, when Ncr is not 0, "#0.00"; the judgement when not empty; di > 0
// "#0.00"; Wi > 0 "#0.00"; IlEi > 0 "#0.00"; IlE > 0 "#0.00".
std::vector<std::string> indexTableCells(const LiquefactionPointRecord& point, int maxDepth);

struct IndexTableInput {
  const LiquefactionTable* table = nullptr;
  int pointCount = 0;
  int maxDepth = 0;
  const office::HoleNameLookup* holeNames = nullptr;
};

// Writes every hole run into `doc`, after the heading. Each run gets its
// title, groundwater line and table; each point but the run's last is
// followed by a paragraph of two blanks, the last by the grade line when
// there is a grade. The first point always starts a run (an empty hole key
// is a run of its own, labelled by the empty key). Statement labels go to
// `frame` (900 for a run's heading and table, 285 for rows and lines).
void writeIndexTableBody(common::ErrorFrame& frame, office::WordTableReport& doc,
                         const IndexTableInput& input);

// The driver's steps of the index table (labels 100, 210 and 285): the disk
// boxes worded as the store merge words them, 24 and 25 end it.
WordReportSteps indexTableReportSteps();

// ML(9) "打印上海液化判别及液化指数计算表": the report through printWordReport,
// after the grid has been copied into the table and saved (the save is the
// button's).
void PrintLiquefactionIndexTable(ui::Dialogs& dialogs, LiquefactionState& state);

}  // namespace liqsand
