#pragma once
// The notice box shown before a report is made.

#include <string>

#include "common/paths.h"
#include "office/excel_report_layout.h"
#include "ui/dialogs.h"

namespace office {

// The four lines of a template report's notice, each followed by CR LF:
// the lead line; the workbook's name (or path); "存在" & DataDir &
// "目录内!! 该文件可用EXCEL调用"; the template note.
std::string reportNoticeText(const ExcelReportLayout& layout, const common::ProjectPaths& paths);

// The notice of a template report: OK button, no icon, the layout's title.
// Returns when the user presses OK.
void reportNotice(ui::Dialogs& dialogs, const ExcelReportLayout& layout,
                  const common::ProjectPaths& paths);

}  // namespace office
