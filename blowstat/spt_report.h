#pragma once
// The workbook "标贯分层统计及承载力计算表": the statistics table pasted at
// A7 of the template, framed page by page (38 rows a page), the layer
// blocks merged and bold, a medium line under each block, and in output
// mode "2" the per-record columns C to E hidden and the others widened.

#include <string>

#include "blowstat/spt_stat_state.h"
#include "office/excel_report_layout.h"
#include "office/worksheet.h"
#include "ui/dialogs.h"

namespace blowstat {

office::ExcelReportLayout sptStatReportLayout();

// The narrowest width a widened column gets (a template wider than 90
// characters would otherwise shrink a column to nothing or below).
inline constexpr double kMinWidenedWidth = 0.5;

// Fills worksheet 1 of the report from the state (the table, A2, the mode
// "2" header cells and widths, grid, rows, merges, bold, separators).
void fillSptStatSheet(office::Worksheet& sheet, const SptStatState& state);

// SCEXCELWJ: "没有数据！" for a table without rows, else the notice, the
// template, the sheet, the page header and footers and the save. A failure
// after the notice names the file and the cause and saves nothing; No to
// the replace question is followed by "未保存工作簿" & path (OK, the
// notice's title). Always ends the program (common::EndProgramRequest).
[[noreturn]] void SCEXCELWJ(ui::Dialogs& dialogs, const SptStatState& state);

}  // namespace blowstat
