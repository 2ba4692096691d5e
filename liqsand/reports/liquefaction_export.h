#pragma once
// ML(10) "生成宁夏液化计算数据": the merge with the SPT store written as a
// tab-separated text file and as a new workbook beside it; the grid window
// stays.

#include <optional>
#include <string>
#include <vector>

#include "common/paths.h"
#include "liqsand/data/liquefaction_state.h"
#include "liqsand/reports/spt_store_merge.h"
#include "ui/dialogs.h"

namespace liqsand {

// DataDir & "QPLVJSJG" & ProjectExt & ".TXT" and & ".xlsx".
std::string exportTextPath(const common::ProjectPaths& paths);
std::string exportWorkbookPath(const common::ProjectPaths& paths);

// One line of the text file without its line end: merge columns 1 to 16
// (sequence number to liquefied interval, no hole code) each followed by a
// TAB, then one TAB more. A TAB, CR or LF inside a cell becomes a blank, so
// every line keeps its columns.
std::string exportTextLine(const MergeCells& cells);

// The new workbook, as .xlsx bytes: the 17 titles, then one row per merge
// row (A1 on), on its first sheet, every cell centred.
std::string exportWorkbookBytes(const std::vector<SptMergeRow>& rows);

// The first text of the rows that the text file's GBK cannot hold, named
// by its store record, its column's title and the file it was read from;
// nullopt when there is none.
std::optional<std::string> exportTextRefusal(const std::vector<SptMergeRow>& rows, const common::ProjectPaths& paths);

// The whole command on the state whose point table is current and saved:
// the merge, the text file (written first, whole, atomically), then the
// workbook (asking before it replaces one) handed to the desktop. Failures
// go through the merge's table (a failure while writing: its generic
// message with label 1000, which ends the program). Returns true when both
// files were written.
bool ExportNingxiaLiquefactionData(ui::Dialogs& dialogs, LiquefactionState& state);

// The title of the replace question (the button's caption).
inline constexpr const char* kExportTitle = "生成宁夏液化计算数据";

}  // namespace liqsand
