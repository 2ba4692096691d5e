/*
 * Runs a window's command and shows whatever escapes it in a dialog, then keeps the window open or
 * ends the program.
 */
#include "common/window_command.h"

#include <exception>
#include <string>

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/gbk.h"

namespace common {

namespace {

std::string keepWindowMessage(const std::exception& e) {
  // A numbered failure shows its cause text, followed by its detail in full-width parentheses when
  // there is one.
  if (const auto* p = dynamic_cast<const ProgramError*>(&e)) {
    std::string text = "操作失败：" + errorCauseText(p->number());
    if (!p->detail().empty()) text += "（" + p->detail() + "）";
    return text;
  }
  if (const auto* g = dynamic_cast<const NotGbkError*>(&e)) return g->message();
  return std::string("操作失败：") + e.what();
}

}  // namespace

void runWindowCommand(ui::Dialogs& dialogs, const std::function<void(int)>& endProgram,
                      const std::function<void()>& command, OnFailure onFailure) {
  try {
    command();
  } catch (const EndProgramRequest& end) {
    endProgram(end.status);
  } catch (const DamagedFileError& e) {
    // Named whatever the command's way: the file must be mended.
    dialogs.message(e.message());
    // With KeepWindow the damaged-file message is all there is; with EndProgram the program ends
    // with status 0, not the 1 of other failures.
    if (onFailure == OnFailure::EndProgram) endProgram(0);
  } catch (const std::exception& e) {
    if (onFailure == OnFailure::KeepWindow) {
      dialogs.message(keepWindowMessage(e));
      return;
    }
    dialogs.message(std::string("程序内部错误：") + e.what());
    endProgram(1);
  }
}

}  // namespace common
