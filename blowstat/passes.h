#pragma once
// Blowstat's two passes over the project's SPT layer files.
//
// scbgtjjg (the first pass): the uncorrected statistics of every layer's
// blow counts into SCBGTJJG. bgtjczl (the second pass): the output mode and
// the soil codes, the corrected statistics with bearing capacities into
// BGTJJG and the statistics table, then the workbook; it always ends the
// program (common::EndProgramRequest).

#include <string>
#include <vector>

#include "blowstat/spt_stat_state.h"
#include "common/project_files.h"
#include "ui/dialogs.h"

namespace blowstat {

// At most this many KHZH pairs are kept.
inline constexpr size_t kMaxHoleNames = 1000;
// SCBGTJJG lines the second pass has room for.
inline constexpr size_t kMaxUncorrectedLines = 100;

inline constexpr const char* kNoProjectName = "没有工程名称数据";
inline constexpr const char* kNoStatistics = "没有统计结果!!";
inline constexpr const char* kOutputModePrompt =
    "1-打印标贯原始数据及标贯分层统计及承载力计算表\r\n2-标贯分层统计及承载力计算表";
inline constexpr const char* kOutputModeTitle = "标贯分层统计及承载力计算表";

// The first pass. Returns when it is complete; its failures that end the
// program throw common::EndProgramRequest after their message. Each pass
// looks at every layer's BGT file before it writes anything: one that is
// there but cannot be read (common::refuseUnreadableLayerFile) is named and
// ends the program.
void scbgtjjg(ui::Dialogs& dialogs, SptStatState& state);

// The second pass up to the workbook: the questions, BGTJJG and the table
// with its layer count. Its failures end the program after their message.
void secondPass(ui::Dialogs& dialogs, SptStatState& state);

// The second pass and the workbook (SCEXCELWJ); never returns normally
// (common::EndProgramRequest).
[[noreturn]] void bgtjczl(ui::Dialogs& dialogs, SptStatState& state);

}  // namespace blowstat
