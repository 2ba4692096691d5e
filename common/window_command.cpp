#include "common/window_command.h"

#include <exception>
#include <string>

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/gbk.h"

namespace common {

void runWindowCommand(ui::Dialogs& dialogs, const std::function<void(int)>& endProgram,
                      const std::function<void()>& command) {
  try {
    command();
  } catch (const EndProgramRequest& end) {
    endProgram(end.status);
  } catch (const ProgramError& e) {
    std::string text = "操作失败：" + errorCauseText(e.number());
    if (!e.detail().empty()) text += "（" + e.detail() + "）";
    dialogs.message(text);
  } catch (const NotGbkError& e) {
    dialogs.message(e.message());
  } catch (const std::exception& e) {
    dialogs.message(std::string("操作失败：") + e.what());
  }
}

}  // namespace common
