#pragma once
// The catch-all around a window's command: what a command does not handle
// itself is shown to the user, and the window stays open or the program ends.

#include <functional>

#include "ui/dialogs.h"

namespace common {

// What a failure the command does not handle leads to.
enum class OnFailure {
  KeepWindow,  // its message, and the window stays open
  EndProgram,  // "程序内部错误：" and its text, then the program ends with status 1
};

// Runs `command`. A request to end the program goes to `endProgram` with its
// status. With KeepWindow, a failure with a number shows "操作失败：" and its
// cause (and what failed, when known), a text GBK cannot hold shows which
// character, any other failure "操作失败：" and its text.
void runWindowCommand(ui::Dialogs& dialogs, const std::function<void(int)>& endProgram,
                      const std::function<void()>& command, OnFailure onFailure = OnFailure::KeepWindow);

}  // namespace common
