#pragma once
// The spreadsheet template report: the frame every program's report shares
// (notice, template, filling, page header and footer, save, hand-over) and
// the statistics table report that fills the template with layer blocks.

#include <functional>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/stat_row_block.h"
#include "office/excel_report_layout.h"
#include "office/report_delivery.h"
#include "office/worksheet.h"
#include "ui/dialogs.h"

namespace office {

// The inputs a statistics run hands to its report.
struct StatReportInput {
  // Table row r (from 1) is statTable[r - 1]; each row holds the layout's
  // tableColumns texts (missing texts count as empty). An empty text leaves
  // its cell empty.
  TextBlock statTable;
  int statRowCount = 0;  // rows filled by the run
  // Per layer block (or layer position): the table rows of its first and
  // last row; a position with 0 in either has no block.
  std::vector<int> layerFirstRow;
  std::vector<int> layerLastRow;
  std::string projectName;
  common::ProjectPaths paths;
};

// headerRows + rowsPerPage × the pages of rowsPerPage rows that hold `rows`
// rows (at least 1): grid, centring and row height reach the end of the last
// page.
int lastFormattedRow(const ExcelReportLayout& layout, int rows);

// The table of `rows` rows in columns 1 to `columns`, from under the header
// rows to the end of its last page: a thin grid, centred both ways, and
// every row from 2 on at the layout's row height. Returns that last row.
int frameTablePages(Worksheet& sheet, const ExcelReportLayout& layout, int rows, int columns);
// A medium line over columns 1 to `columns` between a block and `row`, the
// row after it.
void blockSeparator(Worksheet& sheet, int row, int columns);

// Fills worksheet 1 of a statistics report: the table under the header
// rows, the project name in A2, the thin grid and centring to the end of the
// last page (and the wide grid from the second page on), the row height,
// the merges of each layer block and the separators under them.
void fillStatTable(Worksheet& sheet, const ExcelReportLayout& layout, const StatReportInput& input);

// The frame: with rowCount < 1 shows "没有数据！" and gives NoData; else the
// notice, the template from the program folder, `fill` on worksheet 1, the
// page header and footer of the layout, and the save to the data directory
// (deliverReport: asks before replacing, opens the saved workbook). A
// template that cannot be opened or a failure while filling shows a message
// naming the file and the cause, saves nothing and gives Failed.
ReportOutcome runTemplateReport(ui::Dialogs& dialogs, const ExcelReportLayout& layout,
                                const common::ProjectPaths& paths, int rowCount,
                                const std::function<void(Worksheet&)>& fill);

// The statistics table report (runTemplateReport with fillStatTable).
// NoData and Saved mean the program ends: the caller then calls
// endAfterReport(); Declined and Failed return to the window.
ReportOutcome excelTemplateReport(ui::Dialogs& dialogs, const ExcelReportLayout& layout,
                                  const StatReportInput& input);

// True for the outcomes after which the program ends.
inline bool reportEndsProgram(ReportOutcome outcome) {
  return outcome == ReportOutcome::NoData || outcome == ReportOutcome::Saved;
}

// Ends the program at once (throws common::EndProgramRequest with status
// 0): every window closes without further events. The saved report stays
// open in the desktop's application.
[[noreturn]] void endAfterReport();

// The report of a statistics run: excelTemplateReport on columns 1 to the
// layout's tableColumns of its table, with its layer blocks, project name
// and folders; then endAfterReport() when the outcome ends the program.
void statTableWorkbook(ui::Dialogs& dialogs, const ExcelReportLayout& layout,
                       const common::StatTable& table, const std::string& projectName,
                       const common::ProjectPaths& paths);

}  // namespace office
