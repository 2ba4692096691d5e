/*
 * Implements the recording dialogs and the fixtures the report-frame tests share. Every dialog
 * call on RecordingDialogs appends one tab-separated line to events, in call order. Input boxes
 * answer with their default text, and message boxes take the next queued button. testTemplate and
 * testLayout describe the same four-column 测试统计表 report with three header rows.
 */
#include "office_test_support.h"

namespace officetest {

std::string RecordingDialogs::inputBox(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) {
  events.push_back("input\t" + title + "\t" + prompt + "\t" + defaultText);
  return defaultText;
}

ui::Button RecordingDialogs::messageBox(const std::string& text, ui::Buttons buttons,
                                        ui::Icon icon, const std::optional<std::string>& title) {
  // A box shown without a title is recorded as "<app>", which is how the no-data box appears in
  // the frame tests.
  events.push_back(messageEvent(title.value_or("<app>"), ui::iconName(icon),
                                ui::buttonsName(buttons), text));
  // Answers are consumed once each, in order. A test that queues none sees every box answered with
  // Ok.
  if (answers.empty()) return ui::Button::Ok;
  ui::Button b = answers.front();
  answers.pop_front();
  return b;
}

std::string messageEvent(const std::string& title, const char* icon, const char* buttons,
                         const std::string& text) {
  return "message\t" + title + "\t" + icon + "\t" + buttons + "\t" + text;
}

// The cells, merges and formats span A to D and rows 1 to 3, matching testLayout's tableColumns
// and headerRows.
office::TemplateDescription testTemplate() {
  office::TemplateDescription d;
  d.baseName = "测试统计表";
  d.columnWidths = {6, 10, 10, 12};
  d.cells = {{"A1", "测试统计表"}, {"A2", "工程名称:"}, {"A3", "层号"},
             {"B3", "项目"},       {"C3", "数值"},      {"D3", "备注"}};
  d.merges = {"A1:D1", "A2:D2"};
  d.formats = {{"A1:D1", office::StyleChange::bold(true)},
               {"A3:D3", office::StyleChange::fontName("黑体")}};
  d.thinGrids = {"A3:D3"};
  d.printTitleFirstRow = 1;
  d.printTitleLastRow = 3;
  return d;
}

// The footer's left text has six leading spaces, and report_frame_test expects exactly that text
// in the saved workbook.
office::ExcelReportLayout testLayout() {
  office::ExcelReportLayout l;
  l.baseName = "测试统计表";
  l.noticeTitle = "测试统计表生成excel文件";
  l.noticeLead = "生成测试统计表excel文件名:";
  l.templateNote = office::templateNoteFor(l.baseName);
  l.headerRows = 3;
  l.tableColumns = 4;
  l.rowsPerPage = 6;
  l.wideGridColumns = 6;
  l.mergedColumns = {1};
  l.separatorColumns = 4;
  l.rowHeight = 16;
  l.pageHeaderRight = office::pageNumberHeader();
  l.footerLeft = "      计算:";
  l.footerCenter = "校核:";
  return l;
}

}  // namespace officetest
