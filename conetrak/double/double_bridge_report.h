#pragma once
// The workbook of the double-bridge run: its table on the double-bridge
// template, saved into the data directory.

#include "conetrak/double/double_bridge_run.h"
#include "ui/dialogs.h"

namespace conetrak {

// "没有数据！" and the end of the program for a table without rows;
// otherwise the notice, the workbook "双桥静力触探分层统计及承载力表" & ext &
// ".xlsx" from its template, and the end of the program once it is saved. A
// workbook that could not be made or was not to replace an existing one
// returns to the menu.
void doubleBridgeWorkbook(ui::Dialogs& dialogs, const DoubleBridgeRunResult& result);

}  // namespace conetrak
