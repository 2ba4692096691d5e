#pragma once
// Saving a finished word-processor report into the data directory and
// handing it to the desktop.

#include <string>

#include "common/paths.h"
#include "office/report_delivery.h"
#include "office/word_table_report.h"
#include "ui/dialogs.h"

namespace office {

// reportFilePath(documentTitle, ".docx"): DataDir & title & ProjectExt & ".docx"
std::string wordReportPath(const common::ProjectPaths& paths, const std::string& documentTitle);

// Saves the document under wordReportPath (asking before replacing an
// existing file, `boxTitle` titling the boxes) and opens it: Saved,
// Declined or Failed as deliverReport gives them. A project extension that
// cannot be part of a file name fails with error 52.
ReportOutcome deliverWordReport(ui::Dialogs& dialogs, const WordTableReport& document,
                                const common::ProjectPaths& paths,
                                const std::string& documentTitle, const std::string& boxTitle);

}  // namespace office
