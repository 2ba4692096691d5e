#include "spt_report.h"

#include <algorithm>

#include "common/error_frame.h"
#include "common/file_names.h"
#include "office/template_report.h"

namespace blowstat {

namespace {

using office::CellRange;

constexpr int kHeaderRows = 6;
constexpr int kColumns = kSptStatColumns;
constexpr int kHiddenColumns[] = {3, 4, 5};  // C to E: the per-record columns
constexpr double kVisibleWidth = 90;         // the seven other columns together

}  // namespace

office::ExcelReportLayout sptStatReportLayout() {
  office::ExcelReportLayout l;
  l.baseName = "标贯分层统计及承载力计算表";
  l.noticeTitle = l.baseName + "生成excel文件";
  l.noticeLead = "生成" + l.baseName + "excel文件名:";
  l.templateNote = office::templateNoteFor(l.baseName);
  l.noticeNamesWorkbookPath = true;
  l.headerRows = kHeaderRows;
  l.tableColumns = kColumns;
  l.rowsPerPage = 38;
  l.wideGridColumns = kColumns;
  l.mergedColumns = {1, 9, 10};  // layer code, soil code name, the spare column
  l.separatorColumns = kColumns;
  l.rowHeight = 16;
  l.pageHeaderRight = office::pageNumberHeader();
  l.footerLeft = "      计算:";
  l.footerCenter = "校核:";
  return l;
}

void fillSptStatSheet(office::Worksheet& sheet, const SptStatState& state) {
  const office::ExcelReportLayout layout = sptStatReportLayout();
  const int rows = state.table.rowCount();

  // Cell by cell from the table: a block of copies would double the texts
  // held while the workbook is made.
  for (int r = 0; r < rows; ++r) {
    const auto& texts = state.table.rows()[static_cast<size_t>(r)];
    int col = 1;
    for (const std::string& text : texts) sheet.setCell({kHeaderRows + 1 + r, col++}, text);
  }
  sheet.setCell("A2", "工程名称:" + state.projectName);

  if (state.outputMode == "2") {
    for (const char* cell : {"B3", "B4", "B5", "B6", "C3", "C4", "C5", "C6", "D3", "D4", "D5", "D6",
                             "E3", "E4", "E5", "E6"})
      sheet.setCell(cell, "");
    sheet.setCell("B3", "统计");
    sheet.setCell("B6", "项目");
    for (int c : kHiddenColumns) sheet.setColumnWidth(c, 0);
    double total = 0;
    for (int c = 1; c <= kColumns; ++c) total += sheet.columnWidth(c);
    const double added = (kVisibleWidth - total) / 7;
    for (int c = 1; c <= kColumns; ++c) {
      const double width = sheet.columnWidth(c);
      if (width > 0) sheet.setColumnWidth(c, std::max(width + added, kMinWidenedWidth));
    }
  }

  const int last = office::frameTablePages(sheet, layout, rows, kColumns);
  sheet.setRowsWrapText(2, last, true);

  const common::StatTable& table = state.table;
  // Only layers with a block are merged and bold: a layer without one would
  // merge single cells of the header rows.
  if (state.outputMode == "1" || state.outputMode == "2") {
    for (int k = 1; k <= state.layerCount; ++k) {
      if (table.layerLastRow(k) <= 0) continue;
      for (int c : layout.mergedColumns)
        sheet.merge(CellRange{table.layerFirstRow(k) + kHeaderRows, c, table.layerLastRow(k) + kHeaderRows, c});
      sheet.setBold(
          CellRange{table.layerFirstRow(k) + kHeaderRows, 1, table.layerLastRow(k) + kHeaderRows, kColumns}, true);
    }
  }
  // The last layer of the list never gets a separator.
  for (int k = 1; k < state.layerCount; ++k)
    if (table.layerLastRow(k) > 0) office::blockSeparator(sheet, table.layerLastRow(k) + kHeaderRows + 1, kColumns);
}

void SCEXCELWJ(ui::Dialogs& dialogs, const SptStatState& state) {
  const office::ExcelReportLayout layout = sptStatReportLayout();
  const office::ReportOutcome outcome =
      office::runTemplateReport(dialogs, layout, state.paths(), state.table.rowCount(),
                                [&](office::Worksheet& sheet) { fillSptStatSheet(sheet, state); });
  // The notice named the workbook and the program ends now: a workbook the
  // user would not replace is said to be unsaved rather than left unsaid.
  if (outcome == office::ReportOutcome::Declined)
    dialogs.messageBox("未保存工作簿" + common::resolveFileName(layout.workbookPath(state.paths())),
                       ui::Buttons::Ok, ui::Icon::Information, layout.noticeTitle);
  throw common::EndProgramRequest{0};
}

}  // namespace blowstat
