#pragma once
// The catch-all around a window's command: what a command does not handle
// itself is shown to the user, and the window stays open.

#include <functional>

#include "ui/dialogs.h"

namespace common {

// Runs `command`. A request to end the program goes to `endProgram` with its
// status; a failure with a number shows "操作失败：" and its cause (and what
// failed, when known), a text GBK cannot hold shows which character, any
// other failure "操作失败：" and its text.
void runWindowCommand(ui::Dialogs& dialogs, const std::function<void(int)>& endProgram,
                      const std::function<void()>& command);

}  // namespace common
