#include "single_bridge_report.h"

namespace conetrak {

office::StatReportInput singleBridgeReportInput(const SingleBridgeRunResult& run) {
  const office::ExcelReportLayout layout = office::singleBridgeReportLayout();
  office::StatReportInput input;
  input.statTable = run.table.textBlock(layout.tableColumns);
  input.statRowCount = run.table.rowCount();
  input.layerFirstRow = run.table.layerFirstRows();
  input.layerLastRow = run.table.layerLastRows();
  input.projectName = run.projectName;
  input.paths = run.paths;
  return input;
}

void singleBridgeWorkbook(ui::Dialogs& dialogs, const SingleBridgeRunResult& run) {
  const office::ReportOutcome outcome = office::excelTemplateReport(
      dialogs, office::singleBridgeReportLayout(), singleBridgeReportInput(run));
  if (office::reportEndsProgram(outcome)) office::endAfterReport();
}

}  // namespace conetrak
