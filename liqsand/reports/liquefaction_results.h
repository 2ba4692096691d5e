#pragma once
// ML(5) "打印液化判别及液化指数计算表(EXCEL)": the results sheet built from
// the merge with the SPT store (matched records only, grouped into hole
// runs) and the workbook made from the template
// "标准贯入试验液化判别及液化指数计算成果表".

#include <string>
#include <vector>

#include "liqsand/data/liquefaction_state.h"
#include "liqsand/reports/spt_store_merge.h"
#include "office/excel_report_layout.h"
#include "office/report_delivery.h"
#include "office/worksheet.h"
#include "ui/dialogs.h"

namespace liqsand {

// Fills the sheet set of the state from the merge rows: one row per matched
// record (A hole, B layer, C depth, D soil, E dw, F clay, G N, H Ncr,
// I judgement, J liquefied interval, K di, L wi, M ILEi, N ILE, O grade),
// runs of consecutive rows whose holes are equal without regard to case
// (rows before the first hole code belong to none), and on each run of two
// rows or more: its first row shows the index and grade of the last row of
// the run that carries an index, its other rows show no hole, index or
// grade.
void buildSheetSet(LiquefactionState& state, const std::vector<SptMergeRow>& rows);

// The layout of the results workbook: 8 heading rows, 15 columns, 56 rows
// of 16 points a page, merges of A, N and O per run.
office::ExcelReportLayout liquefactionResultsLayout();

// The heading cells A2, A3, E3 and K3.
std::string projectNameCell(const std::string& projectName);
std::string referenceBlowCountCell(const std::string& referenceBlowCount);
std::string seismicIntensityCell(const std::string& intensity);
std::string maxDepthCell(const std::string& maxDepthText);

// Fills worksheet 1 of the template from the state's sheet set: the block
// at A9, the heading cells, the thin grid and centring to the end of the
// last page, row heights and shrink-to-fit from row 2, the merges, bold
// A, N and O, the medium separator above each run but the first, and
// "黑体" 10 on B to M of every liquefied row.
void fillLiquefactionResults(office::Worksheet& sheet, const office::ExcelReportLayout& layout,
                             const LiquefactionState& state);

// The spreadsheet report on the state's sheet set. With no row shows
// "没有数据！"; otherwise the notice, the workbook from the template and its
// save in the data directory, handed to the desktop. After "没有数据！" or a
// saved workbook the program ends (EndProgramRequest); a template that
// cannot be read or a workbook that cannot be written shows a message
// naming the file and the cause, and the outcome goes back to the window.
office::ReportOutcome SCEXCELWJ2(ui::Dialogs& dialogs, const LiquefactionState& state);

// The merge, the sheet set and SCEXCELWJ2. Returns to the grid window when
// the store is missing, the report failed or its replacement was declined.
void BuildLiquefactionIndexSheet(ui::Dialogs& dialogs, LiquefactionState& state);

}  // namespace liqsand
