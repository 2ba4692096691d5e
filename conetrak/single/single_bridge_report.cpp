/*
 * Passes the run's table, project name and paths to the shared workbook writer, using the
 * single-bridge report layout.
 */
#include "single_bridge_report.h"

#include "office/excel_report_layout.h"
#include "office/template_report.h"

namespace conetrak {

void singleBridgeWorkbook(ui::Dialogs& dialogs, const SingleBridgeRunResult& run) {
  office::statTableWorkbook(dialogs, office::singleBridgeReportLayout(), run.table,
                            run.projectName, run.paths);
}

}  // namespace conetrak
