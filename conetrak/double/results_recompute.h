#pragma once
// The rewrite of SQTJJG for Command11_Click (doubleBridgeCommand, the button
// "双桥静探分层统计及承载力计算(&S)"), made before its statistics table:
// SQTJJG written anew from the SQT layer files as they are now (after any
// rows discarded in the paged editor), with the computation of sqtjjg
// (sqtjjg.h) but without the 3-sigma cut.

#include "common/handoff.h"
#include "ui/dialogs.h"

namespace conetrak {

// Writes SQTJJG from DCSH (its first 100 layers) and the SQT files: per
// layer with qc values its qc line and its fs line, then the END line of 16
// items; a layer takes as many rows and holes as its file holds. A missing
// DCSH shows "没有地层顺序数数据" and ends the program
// (common::EndProgramRequest); a layer without its file (or whose file name
// is taken by a raw sounding file of a hole of DK, which is read for its
// holes and fails the run when it is there but cannot be read, a damaged
// one named) gets no lines, while a layer file
// that is there but cannot be read is named before SQTJJG is touched
// (common::refuseUnreadableLayerFile); a record cut short by the end of its
// file takes empty items; a disk that is not ready asks to retry; any other
// failure shows a box naming the failure's number, its cause and the file
// ("错误 70：写保护或没有权限（…SQTJJG.XM1）").
// Returns true when SQTJJG was written; on a failure the old file stays as
// it was.
bool recomputeDoubleBridgeResults(ui::Dialogs& dialogs, const common::HandoffRecord& handoff);

}  // namespace conetrak
