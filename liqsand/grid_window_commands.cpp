/*
 * Binds each grid-window command to its handler with setCommand. Every lambda captures the window
 * by reference, so the window must outlive its commands. Calculate passes the state's own table as
 * the grid rows, together with a callback that writes the results into the grid and refreshes it
 * before the save. The report commands only pass on the window's dialogs and state.
 */
#include "liqsand/grid_window_commands.h"

#include "liqsand/data/form4.h"
#include "liqsand/data/point_collection.h"
#include "liqsand/data/spt_liquefaction_check.h"
#include "liqsand/reports/discrimination_table.h"
#include "liqsand/reports/liquefaction_export.h"
#include "liqsand/reports/liquefaction_index_table.h"
#include "liqsand/reports/liquefaction_results.h"

namespace liqsand {

void attachGridWindowCommands(Form4& grid) {
  // The window has copied its grid into the point table: a grid it never
  // set up shows no point to calculate.
  grid.setCommand(Form4::kCalculateAndSave, [&grid] {
    if (!grid.grid().prepared()) return;
    SptLiquefactionCheck(grid.state(), grid.state().table, grid.dialogs(),
                         [&grid](const LiquefactionTable& points) {
                           // The results are shown in the grid before SptLiquefactionCheck saves,
                           // so the grid shows them even when the save then fails.
                           grid.grid().showCalculated(points);
                           grid.refreshGrid();
                         });
  });
  grid.setCommand(Form4::kCollect, [&grid] {
    SptDataGenerator(grid.dialogs(), grid.state(), [&grid] {
      // Data rows 1 to kPointCapacity are cleared before the reload.
      grid.grid().clearPoints(1, kPointCapacity);
      grid.reload();
    });
  });
  grid.setCommand(Form4::kDiscriminationTable, [&grid] {
    // Both discrimination tables use one printer; only the form argument adds the Shanghai
    // strength-ratio column.
    printDiscriminationTable(grid.dialogs(), grid.state(), DiscriminationForm::Plain);
  });
  grid.setCommand(Form4::kShanghaiTable, [&grid] {
    printDiscriminationTable(grid.dialogs(), grid.state(), DiscriminationForm::Shanghai);
  });
  grid.setCommand(Form4::kIndexTable, [&grid] { PrintLiquefactionIndexTable(grid.dialogs(), grid.state()); });
  grid.setCommand(Form4::kSpreadsheetReport, [&grid] { BuildLiquefactionIndexSheet(grid.dialogs(), grid.state()); });
  grid.setCommand(Form4::kExport, [&grid] { ExportNingxiaLiquefactionData(grid.dialogs(), grid.state()); });
}

}  // namespace liqsand
