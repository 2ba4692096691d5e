/*
 * Runs the menu window's start-up checks inside an ErrorFrame: first the settings file, then the
 * environment check, each as its own labelled step.
 */
#include "workbench_load.h"

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/handoff.h"

namespace conetrak {

using namespace common;

void WorkbenchLoad(ui::Dialogs& dialogs) {
  enum Label { kSettings = 0, kEnvironment = 10 };
  // Reading past the end of input moves on to the next statement. Any other error shows the
  // generic message and ends the program.
  ErrorFrame frame(dialogs, {},
                   {
                       onError(err::InputPastEnd, anyLabel, Reaction::NextStatement),
                       onError(anyError, anyLabel, Reaction::EndProgram,
                               genericMessage("错误类型为", " 错误语句")),
                   });
  frame.run([&] {
    frame.at(kSettings);
    // The settings are read only to see that they can be.
    frame.attempt([&] { readSystemConfig(); });
    frame.at(kEnvironment);
    frame.attempt([&] { environmentFileCheck(dialogs); });
  });
}

}  // namespace conetrak
