#include "office/report_notice.h"

namespace office {

std::string reportNoticeText(const ExcelReportLayout& layout, const common::ProjectPaths& paths) {
  const std::string crlf = "\r\n";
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

void wordReportNotice(ui::Dialogs& dialogs, const std::string& text, const std::string& title) {
  dialogs.messageBox(text + "\r\n", ui::Buttons::Ok, ui::Icon::Warning, title);
}

}  // namespace office
