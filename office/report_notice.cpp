/*
 * Builds the four-line notice from a report layout and the project's paths, and shows it in a
 * message box titled by the layout.
 */
#include "office/report_notice.h"

namespace office {

std::string reportNoticeText(const ExcelReportLayout& layout, const common::ProjectPaths& paths) {
  const std::string crlf = "\r\n";
  // The short form puts the project extension between the base name and the suffix; the long form
  // asks the layout for the workbook's full path.
  std::string name = layout.noticeNamesWorkbookPath
                         ? layout.workbookPath(paths)
                         : layout.baseName + paths.projectExt + layout.workbookSuffix + ".xlsx";
  return layout.noticeLead + crlf + name + crlf + "存在" + paths.dataDir +
         "目录内!! 该文件可用EXCEL调用" + crlf + layout.templateNote + crlf;
}

void reportNotice(ui::Dialogs& dialogs, const ExcelReportLayout& layout,
                  const common::ProjectPaths& paths) {
  dialogs.messageBox(reportNoticeText(layout, paths), ui::Buttons::Ok, ui::Icon::None,
                     layout.noticeTitle);
}

}  // namespace office
