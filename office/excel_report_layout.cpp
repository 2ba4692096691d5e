#include "office/excel_report_layout.h"

namespace office {

std::string ExcelReportLayout::templatePath() const {
  return common::programFolderFile(baseName + ".xltx");
}

std::string ExcelReportLayout::workbookPath(const common::ProjectPaths& paths) const {
  return paths.reportFilePath(baseName, workbookSuffix + ".xlsx");
}

std::string templateNoteFor(const std::string& baseName) {
  return "注意：在勘察软件文件夹中" + baseName +
         ".xltx模板可修改，某一列可隐藏不能删除，修改完必须原名保存";
}

std::string pageNumberHeader() { return "第 &P 页" + std::string(13, ' '); }

namespace {

// What the statistics tables share: the notice naming the workbook, five
// header rows, 45 rows of 15.3 points a page, the grid out to column Z from
// the second page on, the page number and the signature lines.
ExcelReportLayout statTableLayout(const std::string& baseName) {
  ExcelReportLayout l;
  l.baseName = baseName;
  l.noticeTitle = baseName + "生成excel文件";
  l.noticeLead = "生成" + baseName + "excel文件名:";
  l.templateNote = templateNoteFor(baseName);
  l.headerRows = 5;
  l.rowsPerPage = 45;
  l.wideGridColumns = 26;
  l.rowHeight = 15.3;
  l.pageHeaderRight = pageNumberHeader();
  l.footerLeft = "    计算:";
  l.footerCenter = "校核:";
  return l;
}

}  // namespace

ExcelReportLayout singleBridgeReportLayout() {
  ExcelReportLayout l = statTableLayout("单桥静力触探分层统计及承载力表");
  l.tableColumns = 15;
  l.mergedColumns = {1, 14};  // A (layer code) and N (soil code name)
  l.separatorColumns = 26;
  return l;
}

ExcelReportLayout doubleBridgeReportLayout() {
  ExcelReportLayout l = statTableLayout("双桥静力触探分层统计及承载力表");
  // The title lacks the 桥 of the base name, as the package has always shown it.
  l.noticeTitle = "双静力触探分层统计及承载力表生成excel文件";
  l.tableColumns = 16;
  l.mergedColumns = {1, 15};  // A (layer code) and O (soil code name)
  l.separatorColumns = 16;
  return l;
}

}  // namespace office
