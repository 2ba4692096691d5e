/*
 * Builds the double-bridge workbook by passing the run's table, project name and paths to the
 * shared template report.
 */
#include "double_bridge_report.h"

#include "office/excel_report_layout.h"
#include "office/template_report.h"

namespace conetrak {

void doubleBridgeWorkbook(ui::Dialogs& dialogs, const DoubleBridgeRunResult& result) {
  office::statTableWorkbook(dialogs, office::doubleBridgeReportLayout(), result.table,
                            result.projectName, result.paths);
}

}  // namespace conetrak
