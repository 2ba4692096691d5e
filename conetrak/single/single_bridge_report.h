#pragma once
// The workbook of the single-bridge statistics run: the run's table goes
// into the single-bridge template ("单桥静力触探分层统计及承载力表"), which is
// saved into the data directory and handed to the desktop; the program then
// ends.

#include "conetrak/single/single_bridge_run.h"
#include "ui/dialogs.h"

namespace conetrak {

// "没有数据！" and the end of the program for a table without rows;
// otherwise the report of the run: notice, template, table, save
// (asking before replacing the workbook), hand-over. Once the workbook is
// saved the program ends (common::EndProgramRequest with status 0). A
// template that cannot be opened or a save that fails has shown its
// message, and a refused replacement nothing: the function returns and the
// menu window stays.
void singleBridgeWorkbook(ui::Dialogs& dialogs, const SingleBridgeRunResult& run);

}  // namespace conetrak
