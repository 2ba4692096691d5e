#pragma once
// CptLiquefactionCheck: the run that the liquefaction dialog's confirm
// button starts once JTYHPB is saved. It reads the project name, the hole
// list and JTYHPB again, judges every hole in two passes (first every
// hole's single-bridge column data YDQ against ps0, then every hole's
// double-bridge YSQ against qc0), and builds CptLiquefactionReport. The
// document is saved as reportFilePath("静力触探饱和砂土液化判别表", ".docx")
// and handed to the desktop, and the program ends.

#include <optional>
#include <string>
#include <vector>

#include "common/paths.h"
#include "cpt_liquefaction_judgement.h"
#include "office/word_table_report.h"
#include "ui/dialogs.h"

namespace conetrak {

// The built document and the project it was built for.
struct CptLiquefactionResult {
  office::WordTableReport document;
  common::ProjectPaths paths;
};

// The judgement and its document, nothing saved. `held` are the data
// directory and extension the dialog holds, kept where SJGX, read again,
// stops short of them. Nothing when the run stopped with one of its
// messages (OK boxes without a title of their own):
//   GCMC missing            "没有工程名称数据"
//   DK missing              "没有单孔数据"
//   JTYHPB missing          "没有静力触探判断饱和砂土液化数据"
//   anything else           "错误类型" n "错误语句" label, the label of the
//                           phase: 0 SJGX, 190 GCMC, 290 DK (more than 10000
//                           holes: 9), 350 JTYHPB, 400 the heading, 420 and
//                           660 a hole and its end in the single-bridge pass,
//                           700 and 750 the same in the double-bridge pass,
//                           800 the site lines
// A hole whose column data is missing, or whose key cannot be part of a
// file name, is skipped silently in that pass.
std::optional<CptLiquefactionResult> CptLiquefactionJudgement(ui::Dialogs& dialogs,
                                                              const common::ProjectPaths& held);

// The column data of one hole as the judgement reads it: rows of `items`
// items (4 in YDQ, 5 in YSQ) until the end of the file; a last row cut short
// keeps the values of the row before for the items it lacks. Throws
// ProgramError (53 when the file is missing).
std::vector<ColumnRow> readColumnRows(const std::string& path, size_t items);

// The whole run: the judgement, then the document saved (asking before
// replacing an existing one; No, or a save that fails, returns) and opened;
// then the program ends (common::EndProgramRequest with status 0). Returns
// when the run stopped, the dialog staying open; no document is saved then.
void CptLiquefactionCheck(ui::Dialogs& dialogs, const common::ProjectPaths& held);

}  // namespace conetrak
