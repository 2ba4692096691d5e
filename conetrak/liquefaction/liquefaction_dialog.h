#pragma once
// What the liquefaction dialog Form11 does, without the window: its
// opening, its confirm button and the state it keeps for the whole run of
// the program. The window (form11.h) only maps its boxes to this.

#include <string>

#include "common/paths.h"
#include "cpt_liquefaction_params.h"
#include "ui/dialogs.h"

namespace conetrak {

inline constexpr const char* kForm11Caption = "静力触探判断饱和砂土液化数据";

// The help box's seven lines, CR LF between them.
const std::string& liquefactionHelpText();

// Kept from the program's start to its end, also while the dialog is
// closed: the hand-off's data directory and extension, and the 35 texts
// last loaded or saved (all empty at first).
struct LiquefactionDialogState {
  common::ProjectPaths paths;
  CptLiquefactionParams params;
};

// The dialog's opening: items 2 and 3 of SJGX, then JTYHPB into the
// state's texts (a missing file keeps them, a short one keeps those it
// lacks), then the environment check (a missing HJSZ.TXT shows its notice;
// the dialog opens all the same). A missing or unreadable SJGX, or any
// other failure, shows "错误类型为" n " 错误语句" label and ends the program
// (common::EndProgramRequest).
void loadLiquefactionDialog(ui::Dialogs& dialogs, LiquefactionDialogState& state);

enum class ConfirmResult {
  Refused,      // a text cannot be saved: a message named its box, nothing saved
  NotSaved,     // JTYHPB could not be written: a message named it and the cause
  RunStopped,   // the judgement stopped, or its document was not saved
};

// The confirm button with the texts the dialog shows: the checks of
// paramsRefusal, then of refusedNumberBox against the state's texts (a
// typed ps0, qc0 or dw must be a number), then of paramsGbkRefusal (a text
// read from JTYHPB is named with the file), then the texts become the
// state's, JTYHPB is rewritten and the judgement runs. After a saved document the program ends
// (common::EndProgramRequest); otherwise the dialog stays open.
ConfirmResult confirmLiquefactionDialog(ui::Dialogs& dialogs, LiquefactionDialogState& state,
                                        const CptLiquefactionParams& shown);

}  // namespace conetrak
