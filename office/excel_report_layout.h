#pragma once
// The constants of one spreadsheet template report. Every value is fixed per
// report; nothing is read from a setting.

#include <string>
#include <vector>

#include "common/paths.h"

namespace office {

struct ExcelReportLayout {
  std::string baseName;      // base name of the template and of the workbook
  std::string noticeTitle;   // title of the notice box
  std::string noticeLead;    // first line of the notice
  std::string templateNote;  // last line of the notice (templateNoteFor)
  // Line 2 of the notice: false gives the workbook's name (base name,
  // project extension, ".xlsx"), true its whole path.
  bool noticeNamesWorkbookPath = false;

  int headerRows = 5;        // template rows above the table (table at column A, next row)
  int tableColumns = 15;     // columns pasted, gridded and centred
  int rowsPerPage = 45;      // table rows on one printed page
  int wideGridColumns = 26;  // width of the grid drawn from the second page on
  std::vector<int> mergedColumns;  // columns merged over each layer block (1 = A)
  int separatorColumns = 26; // width of the separator under each layer block
  double rowHeight = 15.3;   // points, rows 2 to the last formatted row

  std::string pageHeaderRight;  // header codes: &P is the page number
  std::string footerLeft;
  std::string footerCenter;
  std::string workbookSuffix;   // appended to the workbook's base name

  // programFolderFile(baseName & ".xltx")
  std::string templatePath() const;
  // reportFilePath(baseName, workbookSuffix & ".xlsx")
  std::string workbookPath(const common::ProjectPaths& paths) const;
};

// "注意：在勘察软件文件夹中" & base & ".xltx模板可修改，某一列可隐藏不能删除，修改完必须原名保存"
std::string templateNoteFor(const std::string& baseName);

// "第 &P 页" followed by 13 blanks: the right page header of every report.
std::string pageNumberHeader();

// The single-bridge statistics table (单桥静力触探分层统计及承载力表).
ExcelReportLayout singleBridgeReportLayout();

// The double-bridge statistics table (双桥静力触探分层统计及承载力表): 16
// columns A to P, merges on A and O, separators as wide as the table.
ExcelReportLayout doubleBridgeReportLayout();

}  // namespace office
