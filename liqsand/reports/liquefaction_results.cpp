/*
 * Turns the merge with the SPT store into the spreadsheet results. buildSheetSet fills the state's
 * 15-column sheet table and records each hole run's first and last row, counted from 1, in
 * holeFirstRow and holeLastRow. fillLiquefactionResults writes that table into the template below
 * the heading rows, merging columns and drawing separators per run. The sheet table and run lists
 * are state shared by both, so buildSheetSet must run first. BuildLiquefactionIndexSheet builds
 * the set inside the merge's attempt, then calls SCEXCELWJ2, which ends the program when the
 * outcome calls for it.
 */
#include "liqsand/reports/liquefaction_results.h"

#include "common/file_names.h"
#include "common/numbers.h"
#include "office/template_report.h"

namespace liqsand {

namespace {

using office::CellRange;

// Sheet column (1 = A) -> merge column.
constexpr int kSheetFromMerge[15] = {0, 2, 3, 4, 8, 5, 6, 9, 10, 16, 11, 12, 13, 14, 15};
// Indices within a 15-cell sheet row, the same order as kSheetFromMerge.
constexpr int kHoleCol = 0, kIntervalCol = 9, kIndexCol = 13, kGradeCol = 14;  // from 0

constexpr const char* kResultsBase = "标准贯入试验液化判别及液化指数计算成果表";

}  // namespace

void buildSheetSet(LiquefactionState& state, const std::vector<SptMergeRow>& rows) {
  auto& sheet = state.sheetTable;
  sheet.clear();
  for (const SptMergeRow& r : rows) {
    // Store records with no matching point leave no row in the sheet.
    if (!r.matched) continue;
    std::array<std::string, 15>& s = sheet.emplace_back();
    for (int c = 0; c < 15; ++c) s[c] = r.cell(kSheetFromMerge[c]);
  }

  state.holeFirstRow.clear();
  state.holeLastRow.clear();
  // Starts empty, so rows with an empty hole before the first hole code start no run. Holes "",
  // "ZK1", "zk1", "ZK2" give the runs 2..3 and 4..4.
  std::string previousHole;  // upper-cased
  for (int r = 1; r <= static_cast<int>(sheet.size()); ++r) {
    std::string hole = common::upperCase(sheet[r - 1][kHoleCol]);
    if (hole != previousHole) {
      state.holeFirstRow.push_back(r);
      state.holeLastRow.push_back(r);
    } else if (!state.holeLastRow.empty()) {
      state.holeLastRow.back() = r;
    }
    previousHole = std::move(hole);
  }

  for (int k = 0; k < state.holeRunCount(); ++k) {
    const int first = state.holeFirstRow[k], last = state.holeLastRow[k];
    // A one-row run already shows its own index and grade.
    if (last <= first) continue;
    // The hole's index stands on its last point, which need not be the
    // run's last row: take it from the last row that has one.
    int source = last;
    // For a run of rows 5 to 8 whose index stands only on row 7, row 5 takes row 7's index and
    // grade. With no index in the run, source stays on the last row.
    for (int r = last; r >= first; --r)
      if (!sheet[r - 1][kIndexCol].empty()) {
        source = r;
        break;
      }
    const std::string index = sheet[source - 1][kIndexCol];
    const std::string grade = sheet[source - 1][kGradeCol];
    sheet[first - 1][kIndexCol] = index;
    sheet[first - 1][kGradeCol] = grade;
    // The cleared rows lie under the cells merged per run, so only the first row's text shows.
    for (int r = first + 1; r <= last; ++r) {
      sheet[r - 1][kHoleCol].clear();
      sheet[r - 1][kIndexCol].clear();
      sheet[r - 1][kGradeCol].clear();
    }
  }
}

office::ExcelReportLayout liquefactionResultsLayout() {
  office::ExcelReportLayout l;
  l.baseName = kResultsBase;
  l.noticeTitle = std::string(kResultsBase) + "生成excel文件";
  l.noticeLead = std::string("生成") + kResultsBase + "excel文件名:";
  l.templateNote = office::templateNoteFor(kResultsBase);
  // Eight heading rows put the first data row at row 9, where fillLiquefactionResults writes its
  // block.
  l.headerRows = 8;
  l.tableColumns = 15;
  l.rowsPerPage = 56;
  l.wideGridColumns = 15;
  l.mergedColumns = {1, 14, 15};
  l.separatorColumns = 15;
  l.rowHeight = 16;
  l.pageHeaderRight = office::pageNumberHeader();
  l.footerLeft = std::string(6, ' ') + "计算:";
  l.footerCenter = "校核:";
  return l;
}

std::string projectNameCell(const std::string& projectName) { return "工程名称:" + projectName; }

std::string referenceBlowCountCell(const std::string& referenceBlowCount) {
  // The leading number's short form, as the state prints N0.
  return "标贯击数基准值N0:  " + common::NumberText(common::NumberValue(referenceBlowCount)) + "击";
}

std::string seismicIntensityCell(const std::string& intensity) {
  return "抗震设防烈度: " + intensity + "度";
}

std::string maxDepthCell(const std::string& maxDepthText) {
  // "##0" rounds to whole metres, so "20.4" prints as "20".
  return "液化判别最大深度: " + common::FormattedNumber(common::NumberValue(maxDepthText), "##0") +
         "米";
}

void fillLiquefactionResults(office::Worksheet& sheet, const office::ExcelReportLayout& layout,
                             const LiquefactionState& state) {
  const int H = layout.headerRows;
  const int columns = layout.tableColumns;
  const int rows = state.sheetRows();

  office::TextBlock block(rows);
  // Only the layout's table columns of each row are copied into the block.
  for (int r = 0; r < rows; ++r)
    block[r].assign(state.sheetTable[r].begin(), state.sheetTable[r].begin() + columns);
  sheet.setBlock({H + 1, 1}, block);

  sheet.setCell("A2", projectNameCell(state.projectName));
  sheet.setCell("A3", referenceBlowCountCell(state.referenceBlowCount));
  sheet.setCell("E3", seismicIntensityCell(state.seismicIntensity));
  sheet.setCell("K3", maxDepthCell(state.maxDepthText));

  // Whole pages: the rows after the last data row are framed empty.
  const int last = office::frameTablePages(sheet, layout, rows, columns);
  sheet.setRowsShrinkToFit(2, last, true);

  const int runs = state.holeRunCount();
  for (int k = 0; k < runs; ++k) {
    const int first = state.holeFirstRow[k], lastRow = state.holeLastRow[k];
    // One-row runs get no merge.
    if (lastRow - first < 1) continue;
    for (int col : layout.mergedColumns)
      sheet.merge(CellRange::between({first + H, col}, {lastRow + H, col}));
  }
  for (int col : layout.mergedColumns) sheet.setBold({H + 1, col, last, col}, true);

  // A medium line between consecutive runs (the shared separator: no short
  // vertical ends beside the merged cells of the run below).
  for (int k = 0; k + 1 < runs; ++k)
    if (state.holeFirstRow[k] > 0 && state.holeLastRow[k] > 0)
      office::blockSeparator(sheet, state.holeLastRow[k] + H + 1, layout.separatorColumns);

  for (int r = 1; r <= rows; ++r) {
    // Only rows with a liquefied interval text get the font. That cell is filled by the merge only
    // for points whose judgement contains the liquefiable text.
    if (state.sheetTable[r - 1][kIntervalCol].empty()) continue;
    const CellRange points{r + H, 2, r + H, 13};
    sheet.setFontName(points, "黑体");
    sheet.setFontSize(points, 10);
  }
}

office::ReportOutcome SCEXCELWJ2(ui::Dialogs& dialogs, const LiquefactionState& state) {
  const office::ExcelReportLayout layout = liquefactionResultsLayout();
  const office::ReportOutcome outcome = office::runTemplateReport(
      dialogs, layout, state.paths(), state.sheetRows(),
      [&](office::Worksheet& sheet) { fillLiquefactionResults(sheet, layout, state); });
  // The program ends after the report when the outcome asks for it, for example after "没有数据！" or a
  // saved workbook.
  if (office::reportEndsProgram(outcome)) office::endAfterReport();
  return outcome;
}

void BuildLiquefactionIndexSheet(ui::Dialogs& dialogs, LiquefactionState& state) {
  runSptStoreMerge(dialogs, state, [&](const SptMergeResult& merge, const MergeAttempt& attempt) {
    // A failure while building the sheet set is handled by the merge's error table, and then no
    // workbook is made.
    if (!attempt([&] { buildSheetSet(state, merge.rows); })) return;
    SCEXCELWJ2(dialogs, state);
  });
}

}  // namespace liqsand
