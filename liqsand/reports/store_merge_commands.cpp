/*
 * Two grid-window commands that save the point table first and then run one report or export.
 */
#include "liqsand/reports/store_merge_commands.h"

#include "liqsand/reports/liquefaction_export.h"
#include "liqsand/reports/liquefaction_results.h"

namespace liqsand {

void ML5(ui::Dialogs& dialogs, LiquefactionState& state, const PointTableSave& save) {
  // An empty save function skips saving; a save that fails stops the command here.
  if (save && !save()) return;
  BuildLiquefactionIndexSheet(dialogs, state);
}

bool ML10(ui::Dialogs& dialogs, LiquefactionState& state, const PointTableSave& save) {
  if (save && !save()) return false;
  return ExportNingxiaLiquefactionData(dialogs, state);
}

}  // namespace liqsand
