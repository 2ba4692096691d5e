#include "double_bridge_report.h"

#include "office/excel_report_layout.h"
#include "office/template_report.h"

namespace conetrak {

void doubleBridgeWorkbook(ui::Dialogs& dialogs, const DoubleBridgeRunResult& result) {
  const office::ExcelReportLayout layout = office::doubleBridgeReportLayout();
  office::StatReportInput input;
  input.statTable = result.table.textBlock(layout.tableColumns);
  input.statRowCount = result.table.rowCount();
  input.layerFirstRow = result.table.layerFirstRows();
  input.layerLastRow = result.table.layerLastRows();
  input.projectName = result.projectName;
  input.paths = result.paths;
  if (office::reportEndsProgram(office::excelTemplateReport(dialogs, layout, input)))
    office::endAfterReport();
}

}  // namespace conetrak
