/*
 * Builds the spreadsheet reports that fill a template. runTemplateReport is the shared frame: it
 * checks for data, shows the notice, opens the template, runs a caller's fill on worksheet 1, sets
 * the header and footer, and hands the bytes to deliverReport. fillStatTable is the fill used for
 * statistics tables, and statTableWorkbook packs a StatTable into a StatReportInput for it. Grid,
 * centring and row height always run to the end of the last page, as computed by lastFormattedRow,
 * so the blank rows of the final page are framed too.
 */
#include "office/template_report.h"

#include <optional>

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/file_names.h"
#include "office/report_notice.h"
#include "office/workbook.h"

namespace office {

int lastFormattedRow(const ExcelReportLayout& layout, int rows) {
  const int perPage = layout.rowsPerPage;
  // With headerRows 5, rowsPerPage 45 and rows 50, pages = (50 + 44) / 45 = 2 and the result is 5
  // + 90 = 95. With no rows, or fewer than one row per page, it counts one page.
  const int pages = perPage < 1 || rows < 1 ? 1 : (rows + perPage - 1) / perPage;
  return layout.headerRows + perPage * pages;
}

int frameTablePages(Worksheet& sheet, const ExcelReportLayout& layout, int rows, int columns) {
  const int last = lastFormattedRow(layout, rows);
  const CellRange table{layout.headerRows + 1, 1, last, columns};
  thinGrid(sheet, table);
  sheet.setHorizontalAlignment(table, HorizontalAlignment::Center);
  sheet.setVerticalAlignment(table, VerticalAlignment::Center);
  // The height starts at row 2, so the rows under the title get the table height as well; row 1 is
  // left as the template has it.
  sheet.setRowHeight(2, last, layout.rowHeight);
  return last;
}

void blockSeparator(Worksheet& sheet, int row, int columns) {
  // The medium line is the bottom of the block above (and the top of the
  // row below where the table goes on), without short vertical ends: on the
  // merged layer cell below they would turn its whole left edge heavy in
  // some viewers and not in others. Below the last table row it creates no
  // cell, so no page is printed for it.
  sheet.setBorder({row - 1, 1, row - 1, columns}, BorderEdge::Bottom, BorderWeight::Medium);
}

void fillStatTable(Worksheet& sheet, const ExcelReportLayout& layout, const StatReportInput& input) {
  const int H = layout.headerRows;
  const int rows = input.statRowCount;

  // The table in one block, exactly tableColumns wide.
  TextBlock block(rows, std::vector<std::string>(layout.tableColumns));
  // At most `rows` rows and tableColumns columns are copied. Short input rows leave their
  // remaining cells empty, and anything beyond those limits is ignored.
  for (int r = 0; r < rows && r < static_cast<int>(input.statTable.size()); ++r)
    for (int c = 0; c < layout.tableColumns && c < static_cast<int>(input.statTable[r].size()); ++c)
      block[r][c] = input.statTable[r][c];
  sheet.setBlock({H + 1, 1}, block);
  sheet.setCell("A2", "工程名称:" + input.projectName);

  const int L = frameTablePages(sheet, layout, rows, layout.tableColumns);
  // This holds only when the framed area reaches a second page. With H 5 and 45 rows a page, one
  // page gives L 50 and no wide grid, while two pages give L 95 and a wide grid over rows 51 to
  // 95.
  if (L > H + layout.rowsPerPage + 1)
    thinGrid(sheet, {H + layout.rowsPerPage + 1, 1, L, layout.wideGridColumns});

  // Only the positions present in both lists are used.
  const size_t blocks = std::min(input.layerFirstRow.size(), input.layerLastRow.size());
  for (size_t i = 0; i < blocks; ++i) {
    int first = input.layerFirstRow[i], last = input.layerLastRow[i];
    // Table row numbers count from 1, so block rows 1 to 9 with H 5 are merged over sheet rows 6
    // to 14.
    if (first <= 0 || last <= 0) continue;
    for (int col : layout.mergedColumns)
      sheet.merge(CellRange::between({first + H, col}, {last + H, col}));
  }
  for (size_t i = 0; i < blocks; ++i) {
    int first = input.layerFirstRow[i], last = input.layerLastRow[i];
    // For a block ending at table row 9 with H 5, the separator row is 15 and the medium line is
    // the bottom of row 14.
    if (first > 0 && last > 0) blockSeparator(sheet, last + H + 1, layout.separatorColumns);
  }
}

ReportOutcome runTemplateReport(ui::Dialogs& dialogs, const ExcelReportLayout& layout,
                                const common::ProjectPaths& paths, int rowCount,
                                const std::function<void(Worksheet&)>& fill) {
  if (rowCount < 1) {
    dialogs.message("没有数据！");
    return ReportOutcome::NoData;
  }
  reportNotice(dialogs, layout, paths);

  const std::string templatePath = layout.templatePath();
  // The optional lets the workbook be opened inside the try while still being usable after it.
  std::optional<Workbook> workbook;
  try {
    workbook.emplace(Workbook::openTemplate(templatePath));
  } catch (const common::ProgramError& e) {
    showReportFailure(dialogs, templateFailureText(common::resolveFileName(templatePath), e),
                      layout.noticeTitle);
    return ReportOutcome::Failed;
  }

  // The path is computed before the try so the failure message can name it.
  const std::string workbookPath = layout.workbookPath(paths);
  try {
    Worksheet& sheet = workbook->worksheet(1);
    fill(sheet);
    sheet.setHeaderFooter(HeaderFooterPart::RightHeader, layout.pageHeaderRight);
    sheet.setHeaderFooter(HeaderFooterPart::LeftFooter, layout.footerLeft);
    sheet.setHeaderFooter(HeaderFooterPart::CenterFooter, layout.footerCenter);
    // An unusable project extension is caught here and reported as a save failure before anything
    // is written.
    common::checkFileNameKey(paths.projectExt);
  } catch (const common::ProgramError& e) {
    showReportFailure(dialogs, saveFailureText(workbookPath, e), layout.noticeTitle);
    return ReportOutcome::Failed;
  }
  // The lambda builds the bytes only when deliverReport calls it.
  return deliverReport(dialogs, workbookPath, layout.noticeTitle,
                       [&] { return workbook->toBytes(WorkbookKind::Workbook); });
}

ReportOutcome excelTemplateReport(ui::Dialogs& dialogs, const ExcelReportLayout& layout,
                                  const StatReportInput& input) {
  // The fill captures layout and input by reference; runTemplateReport calls it before returning.
  return runTemplateReport(dialogs, layout, input.paths, input.statRowCount,
                           [&](Worksheet& sheet) { fillStatTable(sheet, layout, input); });
}

void endAfterReport() { throw common::EndProgramRequest{0}; }

void statTableWorkbook(ui::Dialogs& dialogs, const ExcelReportLayout& layout,
                       const common::StatTable& table, const std::string& projectName,
                       const common::ProjectPaths& paths) {
  StatReportInput input;
  // The table is cut to the layout's tableColumns, so each row matches the width fillStatTable
  // expects.
  input.statTable = table.textBlock(layout.tableColumns);
  input.statRowCount = table.rowCount();
  input.layerFirstRow = table.layerFirstRows();
  input.layerLastRow = table.layerLastRows();
  input.projectName = projectName;
  input.paths = paths;
  if (reportEndsProgram(excelTemplateReport(dialogs, layout, input))) endAfterReport();
}

}  // namespace office
