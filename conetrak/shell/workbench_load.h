#pragma once
// The menu window's load: the settings file, then the environment check.

#include "ui/dialogs.h"

namespace conetrak {

// Returns normally when the window may be shown; throws
// common::EndProgramRequest when the settings cannot be read (after the
// generic message).
void WorkbenchLoad(ui::Dialogs& dialogs);

}  // namespace conetrak
