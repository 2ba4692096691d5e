/*
 * Saves a finished WordTableReport in the project's data directory through the same deliverReport
 * used for spreadsheet reports. First it checks that the project extension can be part of a file
 * name, reporting a save failure that names the path if it cannot.
 */
#include "office/word_report_delivery.h"

#include "common/errors.h"
#include "common/file_names.h"

namespace office {

std::string wordReportPath(const common::ProjectPaths& paths, const std::string& documentTitle) {
  return paths.reportFilePath(documentTitle, ".docx");
}

ReportOutcome deliverWordReport(ui::Dialogs& dialogs, const WordTableReport& document,
                                const common::ProjectPaths& paths,
                                const std::string& documentTitle, const std::string& boxTitle) {
  // The path is built before the check so the failure message can name it.
  const std::string path = wordReportPath(paths, documentTitle);
  try {
    common::checkFileNameKey(paths.projectExt);
  } catch (const common::ProgramError& e) {
    showReportFailure(dialogs, saveFailureText(path, e), boxTitle);
    return ReportOutcome::Failed;
  }
  return deliverReport(dialogs, path, boxTitle, [&] { return document.toBytes(); });
}

}  // namespace office
